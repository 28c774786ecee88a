#include "Main/TutorialManager.h"

#include "Framework/UI/GuideMask.h"

namespace {
void HideGuideMask() {
  if (GuideMask* mask = GuideMask::Self()) mask->Hide();
}
}  // namespace

void TutorialManager::ResetGuides() {
  pendingGuide_ = nullptr;
  guideShown_ = false;
  HideGuideMask();
  ++resets_;
  if (unlockInput_) unlockInput_();
}

void TutorialManager::OnGuideTargetClick() {
  HideGuideMask();
  // Taken first: the step may set the next one.
  Continuation next = std::move(pendingGuide_);
  pendingGuide_ = nullptr;
  if (next) next();
}
