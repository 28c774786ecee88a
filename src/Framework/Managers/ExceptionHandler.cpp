#include "Framework/Managers/ExceptionHandler.h"

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

ExceptionHandler::~ExceptionHandler() { Unsubscribe(); }

bool ExceptionHandler::IsForwarded(Engine::LogType type) {
  return type == Engine::LogType::Error || type == Engine::LogType::Assert || type == Engine::LogType::Exception;
}

void ExceptionHandler::HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
  if (!IsForwarded(type)) return;
  DebugUtils::LogEngineError(message + BuildSettings::Get().EngineErrorSeparator + stackTrace);
}

void ExceptionHandler::Awake() {
  if (token_ == 0) token_ = Engine::Debug::LogMessageReceived().Add(&ExceptionHandler::HandleLog);
}

void ExceptionHandler::Start() {
  // Crash reporting would be started here; this build has no crash service, and the sdk
  // layer's stand-in takes this place when it is wired in.
}

void ExceptionHandler::OnDestroy() { Unsubscribe(); }

void ExceptionHandler::Unsubscribe() {
  if (token_ == 0) return;
  Engine::Debug::LogMessageReceived().Remove(token_);
  token_ = 0;
}
