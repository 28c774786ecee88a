#pragma once
#include <exception>
#include <functional>
#include <map>
#include <string>

// The game's logging facade. The shipped build writes nothing; a sink can be installed
// (the app's --verbose flag, tests that check what was reported).
class DebugUtils {
 public:
  enum class Level { Log, Warning, Error, Exception, EngineError, Event };
  using Sink = std::function<void(Level, const std::string&)>;

  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);
  static void LogException(const std::string& message);
  static void LogEngineError(const std::string& message);
  static void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
  static void ShowDebugPanel();

  // Null restores the silent default.
  static void SetSink(Sink sink);
  static const char* LevelName(Level level);

 private:
  static void Write(Level level, const std::string& message);
};
