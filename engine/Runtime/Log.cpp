/*
 * Raises log messages on one shared event, after turning exceptions into text.
 */
#include "Runtime/Log.h"

#include <stdexcept>

namespace Engine {

Debug::LogEvent& Debug::LogMessageReceived() {
  static LogEvent event;
  return event;
}

void Debug::Log(const std::string& message, LogType type, const std::string& stack) {
  // A failing log listener must not feed back into the log.
  static thread_local bool inside = false;
  // A message logged by a listener on the same thread is dropped, which ends the recursion.
  // RaiseUnguarded swallows what handlers throw, so the flag is reset afterwards.
  if (inside) return;
  inside = true;
  LogMessageReceived().RaiseUnguarded(message, stack, type);
  inside = false;
}

void Debug::LogException(std::exception_ptr error, const std::string& where) {
  std::string message = "unknown exception";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  Log(message, LogType::Exception, "at " + where);
}

}  // namespace Engine
