/*
 * Counts down to the loss of the run unless a rewarded video revives it. OnEnable resets the
 * state, Update counts, and either button stops the count. Time out and closing both end in
 * DeclineRevive, a rewarded video in Revive, and the popup then hides.
 */
#include "Game/Popup/ReviveGame.h"

#include <fmt/format.h>

#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/GameManager.h"
#include "Main/AudioHandler.h"
#include "Runtime/Time.h"

namespace {

void PlayTick() {
  if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->PlaySound(audio->rvCountdown);
}

}  // namespace

void ReviveGame::Show() { UIExtentions::Show(this); }

void ReviveGame::Hide() { UIExtentions::Hide(this); }

void ReviveGame::OnEnable() {
  timeLeft_ = countdownTime;
  isCountingDown_ = true;
  isAwaitingVideo_ = false;
  ShowCountdown();
  if (Engine::Image* fill = countdownSliderImg.Get()) fill->SetFillAmount(1.0f);
  PlayTick();
}

void ReviveGame::OnDisable() {
  isCountingDown_ = false;
  isAwaitingVideo_ = false;
}

void ReviveGame::Update() {
  if (!isCountingDown_) return;
  const auto before = static_cast<std::int32_t>(timeLeft_);
  // Real time: the countdown ignores the game speed and the pause.
  timeLeft_ -= Engine::Time::unscaledDeltaTime();
  // Ticks when the whole second changes, as from 3.01 to 2.99. Crossing zero is silent, since the
  // cast truncates -0.01 to 0 as well.
  if (static_cast<std::int32_t>(timeLeft_) != before) PlayTick();
  ShowCountdown();
  if (Engine::Image* fill = countdownSliderImg.Get()) {
    fill->SetFillAmount(countdownTime > 0.0f ? timeLeft_ / countdownTime : 0.0f);
  }
  if (timeLeft_ < 0.0f) {
    isCountingDown_ = false;
    if (GameManager* game = GameManager::ExistingInstance()) game->DeclineRevive();
    Hide();
  }
}

void ReviveGame::ShowCountdown() {
  if (Engine::Text* text = countdownTxt.Get()) {
    // With 4.2 seconds left this shows 5, with 0.3 it shows 1.
    text->SetText(fmt::format(fmt::runtime(CountdownFormat), static_cast<std::int32_t>(timeLeft_) + 1));
  }
}

void ReviveGame::OnContinueWithWatchVideoButtonPressed() {
  isCountingDown_ = false;
  isAwaitingVideo_ = true;
  // The video may outlast the popup, so the callback holds a Ref and does nothing once the popup
  // is gone.
  Engine::Ref<ReviveGame> self(this);
  AdManager::Instance()->ShowRewardedUnit(
      RvUnitType::Revive, RvLogType::Revive,
      [self](bool rewarded) {
        if (ReviveGame* live = self.Get()) live->OnVideoResult(rewarded);
      },
      MediationType::Common, true);
}

void ReviveGame::OnVideoResult(bool rewarded) {
  // Not rewarded: the popup stays, the countdown stopped; the player may try again or close.
  if (!rewarded || !isAwaitingVideo_) return;
  // Cleared before reviving, so a repeated result for the same video stops at the check above.
  isAwaitingVideo_ = false;
  if (GameManager* game = GameManager::ExistingInstance()) game->Revive();
  Hide();
}

void ReviveGame::OnCloseButtonPressed() {
  isCountingDown_ = false;
  isAwaitingVideo_ = false;
  if (GameManager* game = GameManager::ExistingInstance()) game->DeclineRevive();
  Hide();
}
