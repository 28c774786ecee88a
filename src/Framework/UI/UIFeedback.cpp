/*
 * Reads the player's vibration setting on every call, so a change applies from the next pulse.
 */
#include "Framework/UI/UIFeedback.h"

#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"
#include "Framework/Managers/ProfileManager.h"

void UIFeedback::PlayLightPulse() {
  if (Framework::ProfileManager::Instance()->GetGameData().IsVibration()) {
    HapticFeedbackGenerator::PlayHaptic(FeedbackType::LightImpact);
  }
}
