#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Sdk {

// The analytics sink: takes named events whose parameters are numbers or texts. Sending never
// throws and needs no start. The local stand-in records every event for tests to read.
class AnalyticsService {
 public:
  using Value = std::variant<double, std::string>;
  struct LoggedEvent {
    std::string Name;
    std::map<std::string, Value> Parameters;
  };

  static AnalyticsService& Get();

  void LogEvent(const std::string& name, const std::map<std::string, Value>& parameters = {});
  const std::vector<LoggedEvent>& Events() const { return events_; }
  void Reset() { events_.clear(); }

 private:
  std::vector<LoggedEvent> events_;
};

}  // namespace Sdk
