#include "CrashReporting/CrashReporter.h"

#include <utility>

#include "AdNetwork/MainThreadQueue.h"

namespace Sdk {

CrashReporter& CrashReporter::Get() {
  static CrashReporter reporter;
  // First reached from the main thread: from then on the answers queue for it.
  static const bool queued = (MainThreadQueue::Install(), true);
  (void)queued;
  return reporter;
}

const char* CrashReporter::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

void CrashReporter::CheckAndFixDependencies(CheckCallback callback) {
  ++checkCount_;
  if (byHand_) {
    held_ = std::move(callback);
    return;
  }
  Answer(std::move(callback), scripted_);
}

void CrashReporter::AnswerCheck(DependencyStatus status) {
  CheckCallback callback = std::move(held_);
  held_ = nullptr;
  Answer(std::move(callback), status);
}

void CrashReporter::Answer(CheckCallback callback, DependencyStatus status) {
  if (!callback) return;
  MainThreadQueue::Post([this, callback = std::move(callback), status] {
    appReady_ = appReady_ || status == DependencyStatus::Available;
    callback(status);
  });
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
  // Without the app instance the setting has nothing to attach to.
  if (appReady_) fatal_ = on;
}

void CrashReporter::ReportUncaughtException(const std::string& what) {
  if (fatal_) crashes_.push_back(what);
}

void CrashReporter::Reset() {
  scripted_ = DependencyStatus::Available;
  byHand_ = false;
  held_ = nullptr;
  checkCount_ = 0;
  appReady_ = false;
  fatal_ = false;
  crashes_.clear();
}

}  // namespace Sdk
