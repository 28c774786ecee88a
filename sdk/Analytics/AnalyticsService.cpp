/*
 * Appends each event to an in-memory list in call order, which grows until Reset.
 */
#include "Analytics/AnalyticsService.h"

namespace Sdk {

AnalyticsService& AnalyticsService::Get() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::LogEvent(const std::string& name, const std::map<std::string, Value>& parameters) {
  events_.push_back({name, parameters});
}

}  // namespace Sdk
