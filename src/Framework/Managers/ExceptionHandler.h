#pragma once
#include <string>

#include "Runtime/Log.h"
#include "Core/Script.h"
#include "Runtime/Event.h"

// Forwards the engine's error, assert and exception messages (not warnings or plain logs) to
// the logging facade, as message + separator + stack text. Subscribed from Awake to OnDestroy.
// Starting crash reporting is a stand-in here: there is no crash service in this build.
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
  bool IsSubscribed() const { return token_ != 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  Engine::Debug::LogEvent::Token token_ = 0;
};
