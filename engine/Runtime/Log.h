#pragma once
#include <exception>
#include <string>
#include <utility>

#include "Runtime/Event.h"

namespace Engine {

// The kinds of messages the engine's log carries.
enum class LogType { Error, Assert, Warning, Log, Exception };

// The engine's log: every message (message, stack text, type) is raised on one event,
// which the game's error forwarding listens to.
class Debug {
 public:
  using LogEvent = Event<const std::string&, const std::string&, LogType>;
  static LogEvent& LogMessageReceived();

  static void Log(const std::string& message, LogType type = LogType::Log, const std::string& stack = {});
  // Reports an exception caught by a guard; `where` names the guarded callback.
  static void LogException(std::exception_ptr error, const std::string& where);
};

// Runs one callback of the game inside a guard: an escaping exception is reported to the
// engine's log as an exception and the caller goes on, as the game's code expects of its engine.
template <class F>
bool Guarded(const char* where, F&& callback) noexcept {
  try {
    std::forward<F>(callback)();
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception(), where);
    return false;
  }
}

}  // namespace Engine
