/*
 * Passes engine fault messages to DebugUtils and switches on fatal crash reports once the
 * reporter's dependencies are found available. The log handler and the dependency callback are
 * static and hold no pointer to the component; the token is its only state.
 */
#include "Framework/Managers/ExceptionHandler.h"

#include "CrashReporting/CrashReporter.h"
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
  // Zero means not subscribed, so a repeated Awake adds no second handler and no message is
  // forwarded twice.
  if (token_ == 0) token_ = Engine::Debug::LogMessageReceived().Add(&ExceptionHandler::HandleLog);
}

void ExceptionHandler::Start() {
  // The answer arrives on the main thread; it only turns reporting on or logs, so it needs
  // nothing of this component and may come after it is gone.
  Sdk::CrashReporter::Get().CheckAndFixDependencies(&ExceptionHandler::OnDependencyCheck);
}

void ExceptionHandler::OnDependencyCheck(Sdk::CrashReporter::DependencyStatus status) {
  auto& reporter = Sdk::CrashReporter::Get();
  if (status == Sdk::CrashReporter::DependencyStatus::Available) {
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    return;
  }
  std::string text = BuildSettings::Get().CrashCheckFailedFormat;
  const std::string name = Sdk::CrashReporter::StatusName(status);
  // The status name replaces the first "{0}", or goes at the end when the format has none, so it
  // is logged either way.
  auto at = text.find("{0}");
  if (at != std::string::npos) {
    text.replace(at, 3, name);
  } else {
    text += name;
  }
  DebugUtils::LogError(text);
}

void ExceptionHandler::OnDestroy() { Unsubscribe(); }

// Runs from both OnDestroy and the destructor; clearing the token makes the second call do
// nothing.
void ExceptionHandler::Unsubscribe() {
  if (token_ == 0) return;
  Engine::Debug::LogMessageReceived().Remove(token_);
  token_ = 0;
}
