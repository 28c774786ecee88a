#pragma once
#include <functional>

#include "Framework/Common/SingletonComponent.h"

// The tutorial guides. What exists so far: the hook every accepted button click calls (it hides
// the guide mask and runs the pending guide step) and dropping every guide in progress (after a
// downloaded cloud copy replaced the record, no guide of the old record may go on).
class TutorialManager : public SingletonComponent<TutorialManager> {
 public:
  using Continuation = std::function<void()>;
  using Hook = std::function<void()>;

  // Drops any pending guide step and its continuation, hides the guide views and the guide
  // mask, and unlocks the input.
  void ResetGuides();
  // Called on every accepted click of every button: hides the guide mask when there is one, then
  // takes the pending continuation, clears it and runs it; with nothing pending it only hides.
  void OnGuideTargetClick();

  // The continuation the next accepted guide click runs.
  void SetPendingGuide(Continuation continuation) { pendingGuide_ = std::move(continuation); }
  bool HasPendingGuide() const { return static_cast<bool>(pendingGuide_); }
  bool IsGuideShown() const { return guideShown_; }
  void SetGuideShown(bool shown) { guideShown_ = shown; }
  int ResetCount() const { return resets_; }

  // Set by the input manager while it is up: releases the global input lock.
  static void SetUnlockInputHook(Hook hook) { unlockInput_ = std::move(hook); }

 private:
  Continuation pendingGuide_;
  bool guideShown_ = false;
  int resets_ = 0;
  static inline Hook unlockInput_;
};
