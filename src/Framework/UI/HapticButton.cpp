#include "Framework/UI/HapticButton.h"

#include "Framework/UI/InputManager.h"
#include "Framework/UI/UIFeedback.h"
#include "Main/TutorialManager.h"
#include "Runtime/Time.h"

void HapticButton::OnPointerDown(Engine::PointerEventData& data) {
  Engine::Button::OnPointerDown(data);
  pressTime_ = Engine::Time::time();
}

void HapticButton::OnPointerClick(Engine::PointerEventData&) {
  // IsInteractable covers active, enabled and interactable; a refused click takes no lock.
  if (!IsInteractable() || !InputManager::Instance()->TryAcceptClick(ClickLockSeconds, true)) return;
  UIFeedback::Instance()->PlayLightPulse();
  if ((soundType_ == SoundType::Go || soundType_ == SoundType::Back) && soundPlayer_) soundPlayer_(ClickSound);
  if (TutorialManager* tutorial = TutorialManager::ExistingInstance()) tutorial->OnGuideTargetClick();
  if (OnLongClick && Engine::Time::time() - pressTime_ > static_cast<double>(LongClickSeconds)) {
    OnLongClick();
    return;
  }
  hapticOnClick_.Raise();
}
