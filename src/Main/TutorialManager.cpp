#include "Main/TutorialManager.h"

void TutorialManager::ResetGuides() {
  pendingGuide_ = nullptr;
  guideShown_ = false;
  ++resets_;
  if (unlockInput_) unlockInput_();
}
