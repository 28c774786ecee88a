/*
 * Funnels the log calls through Write into one replaceable function and drops the message when
 * none is installed. The logging methods differ only in the level they attach and in how they form
 * the text.
 */
#include "Framework/Utils/DebugUtils.h"

namespace {
// The sink lives inside a function so that it is built on first use: code that logs while other
// statics are still being initialised finds a constructed, empty sink.
DebugUtils::Sink& CurrentSink() {
  static DebugUtils::Sink sink;
  return sink;
}
}  // namespace

void DebugUtils::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void DebugUtils::Write(Level level, const std::string& message) {
  if (auto& sink = CurrentSink()) sink(level, message);
}

void DebugUtils::Log(const std::string& message) { Write(Level::Log, message); }
void DebugUtils::LogWarning(const std::string& message) { Write(Level::Warning, message); }
void DebugUtils::LogError(const std::string& message) { Write(Level::Error, message); }
void DebugUtils::LogException(const std::exception& error) { Write(Level::Exception, error.what()); }
void DebugUtils::LogException(const std::string& message) { Write(Level::Exception, message); }
void DebugUtils::LogEngineError(const std::string& message) { Write(Level::EngineError, message); }
void DebugUtils::ShowDebugPanel() {}

void DebugUtils::LogException(std::exception_ptr error) {
  try {
    // Rethrowing is the way to reach the exception behind the pointer. A null pointer skips it and
    // is reported as unknown.
    if (error) std::rethrow_exception(error);
    Write(Level::Exception, "unknown exception");
  } catch (const std::exception& e) {
    Write(Level::Exception, e.what());
  } catch (...) {
    Write(Level::Exception, "unknown exception");
  }
}

void DebugUtils::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  // Without a sink the text is not even built. The map yields its parameters in key order, so
  // event buy with b=2 and a=1 reads "buy a=1 b=2".
  if (!CurrentSink()) return;
  std::string text = name;
  for (const auto& [k, v] : parameters) text += " " + k + "=" + v;
  Write(Level::Event, text);
}

const char* DebugUtils::LevelName(Level level) {
  switch (level) {
    case Level::Log: return "log";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    case Level::Exception: return "exception";
    case Level::EngineError: return "engine error";
    case Level::Event: return "event";
  }
  // Reached only by a value outside the enum.
  return "log";
}
