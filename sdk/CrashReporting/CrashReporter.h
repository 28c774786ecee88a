#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// The crash reporter: before use it checks (and fixes) its dependencies on the device and
// answers with a status; only with Available may the app take the default app instance and
// turn on reporting of uncaught exceptions as fatal.
//
// The local stand-in answers each check through the main-thread queue, next frame, with the
// status a test scripted (Available by default), or holds it until AnswerCheck when a test asks
// to answer by hand. It records whether fatal reporting is on and the crashes reported.
class CrashReporter {
 public:
  enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdating, UnavailableOther };
  using CheckCallback = std::function<void(DependencyStatus)>;

  static CrashReporter& Get();
  static const char* StatusName(DependencyStatus status);

  void CheckAndFixDependencies(CheckCallback callback);
  int CheckCount() const { return checkCount_; }
  // False until a check answered Available; the app instance exists only then.
  bool HasDefaultApp() const { return appReady_; }

  void SetReportUncaughtExceptionsAsFatal(bool on);
  bool ReportsUncaughtExceptionsAsFatal() const { return fatal_; }
  // As the process would on an uncaught exception; recorded only while fatal reporting is on.
  void ReportUncaughtException(const std::string& what);
  const std::vector<std::string>& Crashes() const { return crashes_; }

  // --- scripted by tests ---
  void SetCheckResult(DependencyStatus status) { scripted_ = status; }
  // Holds every later check until AnswerCheck (a check that never completes, or one answered
  // from another thread).
  void SetAnswerByHand(bool byHand) { byHand_ = byHand; }
  bool HasHeldCheck() const { return static_cast<bool>(held_); }
  // Answers the held check; safe from any thread (the answer still arrives on the main thread).
  void AnswerCheck(DependencyStatus status);
  void Reset();

 private:
  void Answer(CheckCallback callback, DependencyStatus status);

  DependencyStatus scripted_ = DependencyStatus::Available;
  bool byHand_ = false;
  CheckCallback held_;
  int checkCount_ = 0;
  bool appReady_ = false;
  bool fatal_ = false;
  std::vector<std::string> crashes_;
};

}  // namespace Sdk
