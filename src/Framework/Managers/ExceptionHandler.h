#pragma once
#include <string>

#include "Core/Script.h"
#include "CrashReporting/CrashReporter.h"
#include "Runtime/Event.h"
#include "Runtime/Log.h"

// Forwards the engine's error, assert and exception messages (not warnings or plain logs) to
// the logging facade, as message + separator + stack text. Subscribed from Awake to OnDestroy.
// On Start it asks the crash reporter to check its dependencies; when they are available,
// uncaught exceptions are reported as fatal from then on, else the status is logged as an error
// and the game goes on without crash reports.
class ExceptionHandler : public Engine::Script<ExceptionHandler> {
 public:
  ExceptionHandler() = default;
  // A clone subscribes on its own Awake; it never shares the original's subscription.
  ExceptionHandler(const ExceptionHandler& other) : Script(other) {}
  ExceptionHandler& operator=(const ExceptionHandler&) = delete;
  ~ExceptionHandler() override;

  // The log handler: forwards the kinds that signal a fault.
  static void HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type);
  static bool IsForwarded(Engine::LogType type);
  // The crash reporter's answer to the dependency check.
  static void OnDependencyCheck(Sdk::CrashReporter::DependencyStatus status);
  bool IsSubscribed() const { return token_ != 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  Engine::Debug::LogEvent::Token token_ = 0;
};
