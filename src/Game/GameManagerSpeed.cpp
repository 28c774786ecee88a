// The game speed of GameManager: pause, the speed button and the registry of tweens and
// skeletons that follow it.
#include <algorithm>

#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Main/GameManager/InGameManager.h"

// Registers a tween to follow gameSpeed and gives it the current speed at once. An inactive tween
// is handed back unregistered. A completed tween removes its own entry, found by id;
// ApplyGameSpeed skips entries that are no longer active.
Engine::Tween GameManager::AddTween(Engine::Tween tween) {
  if (!tween.IsActive()) return tween;
  const std::uint64_t id = tween.id();
  // The completion callback may outlive the manager, so it holds a Ref and does nothing once that
  // is empty.
  Engine::Ref<GameManager> self(this);
  tween.AddOnComplete([self, id] {
    if (GameManager* live = self.Get()) {
      auto& list = live->tweens_;
      list.erase(std::remove_if(list.begin(), list.end(), [id](const Engine::Tween& t) { return t.id() == id; }),
                 list.end());
    }
  });
  tween.SetTimeScale(gameSpeed);
  tweens_.push_back(tween);
  return tween;
}

Engine::SkeletonAnimation* GameManager::AddSkeleton(Engine::SkeletonAnimation* skeleton) {
  if (skeleton == nullptr) return skeleton;
  skeleton->SetTimeScale(gameSpeed);
  skeletons_.emplace_back(skeleton);
  return skeleton;
}

// Hands the current gameSpeed to all that follow it, so it has to run after each change of
// gameSpeed.
void GameManager::ApplyGameSpeed() {
  if (PuzzleManager* board = puzzleManager.Get()) board->SyncClawAnimatorSpeed();
  if (syncClawAnimatorSpeed) syncClawAnimatorSpeed(gameSpeed);
  for (Engine::Tween& tween : tweens_)
    if (tween.IsActive()) tween.SetTimeScale(gameSpeed);
  for (auto& skeleton : skeletons_)
    if (Engine::SkeletonAnimation* live = skeleton.Get()) live->SetTimeScale(gameSpeed);
}

// Pauses are counted. After two pauses the first resume lowers the count to 1 and returns; the
// second reaches 0 and restores speed and banners.
void GameManager::SetPaused(bool paused) {
  if (paused) {
    ++pauseRequests_;
  } else {
    if (pauseRequests_ == 0) return;
    if (--pauseRequests_ > 0) return;
  }
  AdManager* ads = AdManager::Instance();
  if (paused) {
    gameSpeed = 0.0f;
    ads->HideFloatBanners();
    ads->HideBanners();
    // Only the rotating flag is cleared; isBannerRotationArmed stays, and the resume tests it to
    // bring the banner back.
    isBannerRotating = false;
  } else {
    if (InGameManager* speeds = InGameManager::ExistingInstance()) gameSpeed = speeds->GetGameSpeed();
    if (isFloatBannerOn) ads->ShowFloatBanner(MediationType::Special);
    if (isBannerRotationArmed) {
      ads->ShowBanner(isSpecialBannerShown ? MediationType::Special : MediationType::Common);
      isBannerRotating = true;
    }
  }
  ApplyGameSpeed();
}

void GameManager::OnClickChangeSpeed() {
  InGameManager* speeds = InGameManager::Instance();
  if (!speeds->IsSpeedUpUnlocked()) {
    Engine::Ref<GameManager> self(this);
    SetPaused(true);
    // This callback releases the pause requested just above, so the offer has to call it once when
    // it closes.
    Callback closed = [self] {
      if (GameManager* live = self.Get()) live->OnSpeedOfferClosed();
    };
    if (screens.showSpeedOffer)
      screens.showSpeedOffer(std::move(closed));
    else
      SystemUtils::DelayCall(std::move(closed), 0.0f);  // plain time: the run is paused
    return;
  }
  std::int32_t index = 0;
  const float next = speeds->NextGameSpeed(index);
  // During a pause gameSpeed has to stay 0; the last resume reads the speed from InGameManager.
  if (!IsPaused()) gameSpeed = next;
  ApplyGameSpeed();
  if (screens.showSpeedIcon) screens.showSpeedIcon(index);
}

// The pause is released first, so that IsPaused holds only if another request remains. If the
// speed-up was unlocked meanwhile, the tap that opened the offer now takes its step.
void GameManager::OnSpeedOfferClosed() {
  SetPaused(false);
  if (InGameManager::Instance()->IsSpeedUpUnlocked()) {
    std::int32_t index = 0;
    const float next = InGameManager::Instance()->NextGameSpeed(index);
    if (!IsPaused()) gameSpeed = next;
    ApplyGameSpeed();
    if (screens.showSpeedIcon) screens.showSpeedIcon(index);
  }
}
