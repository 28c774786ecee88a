#include "Attribution/AttributionService.h"

#include <stdexcept>

namespace Sdk {

AttributionService& AttributionService::Get() {
  static AttributionService service;
  return service;
}

void AttributionService::Start(const std::string& devKey) {
  started_ = true;
  devKey_ = devKey;
  ++startCount_;
}

void AttributionService::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  if (!started_) throw std::runtime_error("attribution: event '" + name + "' sent before the service was started");
  if (failing_) throw std::runtime_error("attribution: the service refused event '" + name + "'");
  events_.push_back({name, parameters});
}

void AttributionService::Reset() {
  started_ = false;
  failing_ = false;
  startCount_ = 0;
  devKey_.clear();
  events_.clear();
  deepLink_.Clear();
}

}  // namespace Sdk
