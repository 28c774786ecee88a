#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Play events for the attribution service. Events sent before the service has started are kept
// in order and sent first once it starts. A send never fails the caller: an error is written to
// the logging facade and that event is dropped.
class LogEventManager {
 public:
  using Parameters = std::map<std::string, std::string>;
  struct QueuedEvent {
    std::string Name;
    Parameters Params;
  };

  static void LogEvent(const std::string& name);
  static void LogEventWithParams(const std::string& name, const Parameters& parameters);
  // The event named by `format` with its "{0}" replaced by the value.
  static void LogEventFormat(const std::string& format, std::int64_t value);
  static std::string FormatName(const std::string& format, std::int64_t value);

  // Sends the queued events, in order, once the service has started.
  static void FlushQueue();
  static const std::vector<QueuedEvent>& Queue() { return queue_; }
  // Drops the queue (tests).
  static void Reset() { queue_.clear(); }

 private:
  static void Send(const std::string& name, const Parameters& parameters);

  static inline std::vector<QueuedEvent> queue_;
};
