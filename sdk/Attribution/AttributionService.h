#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Event.h"

namespace Sdk {

// The attribution service as the game's adapter sees it: started once with the app's developer
// key, then it takes named events with text parameters and may report a deep link.
//
// This local stand-in records what it is given, so tests can read back what the game sent. A
// test can make it refuse events (SetFailing), as a misconfigured service would, to check that
// the game survives a send that throws.
class AttributionService {
 public:
  struct LoggedEvent {
    std::string Name;
    std::map<std::string, std::string> Parameters;
  };
  using DeepLinkEvent = Engine::Event<const std::string&>;

  static AttributionService& Get();

  void Start(const std::string& devKey);
  bool IsStarted() const { return started_; }
  const std::string& DevKey() const { return devKey_; }
  int StartCount() const { return startCount_; }

  // Throws std::runtime_error while failing is set, or before the service was started.
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
  const std::vector<LoggedEvent>& Events() const { return events_; }

  DeepLinkEvent::Token AddDeepLinkListener(DeepLinkEvent::Handler handler) { return deepLink_.Add(std::move(handler)); }
  void RemoveDeepLinkListener(DeepLinkEvent::Token token) { deepLink_.Remove(token); }
  std::size_t DeepLinkListenerCount() const { return deepLink_.Count(); }
  // As the service does when the app was opened through a link.
  void ReportDeepLink(const std::string& link) { deepLink_.Raise(link); }

  void SetFailing(bool failing) { failing_ = failing; }
  // Back to a service that was never started, with nothing recorded (tests).
  void Reset();

 private:
  bool started_ = false;
  bool failing_ = false;
  int startCount_ = 0;
  std::string devKey_;
  std::vector<LoggedEvent> events_;
  DeepLinkEvent deepLink_;
};

}  // namespace Sdk
