#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

// Play events for the attribution service. Until the service has started, events wait in a
// queue of at most QueueCapacity (a full queue drops its oldest); once it has, the queue is sent
// first, in order, before every new event. A send never fails the caller: an error is written
// to the logging facade and that event is dropped. A parameter without a value (none) is sent
// as the placeholder text of the build.
class LogEventManager {
 public:
  using Parameters = std::map<std::string, std::optional<std::string>>;
  struct QueuedEvent {
    std::string Name;
    Parameters Params;
    bool HasParams = false;  // false: the name alone
  };
  static constexpr std::size_t QueueCapacity = 100;

  // The name alone, without parameters.
  static void LogEvent(const std::string& name);
  static void LogEventWithParams(const std::string& name, const Parameters& parameters);
  // The same with parameters that all have a value. (A template, so a braced list of pairs
  // still picks the overload above.)
  template <class TextMap>
    requires std::same_as<TextMap, std::map<std::string, std::string>>
  static void LogEventWithParams(const std::string& name, const TextMap& texts) {
    LogEventWithParams(name, Parameters(texts.begin(), texts.end()));
  }
  // The event named by `format` with every "{0}" replaced by the value.
  static void LogEventFormat(const std::string& format, std::int64_t value);
  static std::string FormatName(const std::string& format, std::int64_t value);

  // Sends the queued events, in order, once the service has started; else nothing.
  static void FlushEvents();
  static const std::deque<QueuedEvent>& Queue() { return queue_; }
  // Drops the queue (tests).
  static void Reset() { queue_.clear(); }

 private:
  static void Log(const std::string& name, const std::optional<Parameters>& parameters);
  static void EnqueueEvent(const std::string& name, const std::optional<Parameters>& parameters);
  static void SendEvent(const std::string& name, const std::optional<Parameters>& parameters);

  static inline std::deque<QueuedEvent> queue_;
};
