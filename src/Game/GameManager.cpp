#include "Game/GameManager.h"

#include <algorithm>

#include "Core/SceneManager.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"
#include "Scenes/SceneNames.h"

Engine::Tween GameManager::AddTween(Engine::Tween tween) {
  if (!tween.IsActive()) return tween;
  const std::uint64_t id = tween.id();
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

void GameManager::ApplyGameSpeed() {
  if (syncClawAnimatorSpeed) syncClawAnimatorSpeed(gameSpeed);
  for (Engine::Tween& tween : tweens_)
    if (tween.IsActive()) tween.SetTimeScale(gameSpeed);
  for (auto& skeleton : skeletons_)
    if (Engine::SkeletonAnimation* live = skeleton.Get()) live->SetTimeScale(gameSpeed);
}

void GameManager::AddBuffCurrency(BuffCurrency currency, std::int32_t amount) {
  auto& run = GameChapterDataManager::data;
  if (!run.BuffCurrencyCount) run.BuffCurrencyCount.emplace();
  if (!run.ChapterCollectCurrencyCount) run.ChapterCollectCurrencyCount.emplace();
  (*run.BuffCurrencyCount)[currency] += amount;
  (*run.ChapterCollectCurrencyCount)[static_cast<std::int32_t>(currency)] += amount;
  if (run.isTryHero) return;

  auto addRaceScore = [amount](ActivityIDEnum race) {
    if (auto* activity = ActivityManager::Instance()->GetActivity<LimitedActivityManager>(race))
      activity->AddScore(amount);
  };
  switch (currency) {
    case BuffCurrency::Red:
    case BuffCurrency::Blue:
    case BuffCurrency::Green:
      EventDispatcher::OnGotGem(amount, run.heroId);
      addRaceScore(ActivityIDEnum::LimitedActivityGemTotal);
      break;
    case BuffCurrency::White:
      addRaceScore(ActivityIDEnum::LimitedActivityBallTotal);
      break;
    default:
      break;
  }
}

std::int32_t GameManager::SpendBuffCurrency(BuffCurrency currency, std::int32_t amount) {
  auto& run = GameChapterDataManager::data;
  if (!run.BuffCurrencyCount) run.BuffCurrencyCount.emplace();
  std::int32_t& held = (*run.BuffCurrencyCount)[currency];
  const std::int32_t before = held;
  held = std::max(0, held - amount);
  return before - held;
}

std::int32_t GameManager::GetBuffCurrency(BuffCurrency currency) const {
  const auto& counts = GameChapterDataManager::data.BuffCurrencyCount;
  if (!counts) return 0;
  const std::int32_t* held = counts->Find(currency);
  return held ? *held : 0;
}

void GameManager::UpdateBossHp(float hp) { lastBossHp = hp; }

void GameManager::UpdateEnemiesLeft(std::int32_t alive) { lastEnemiesLeft = alive; }

void GameManager::ReturnToMenu() {
  std::vector<Engine::Tween> registered;
  registered.swap(tweens_);
  for (Engine::Tween& tween : registered) tween.Kill();
  skeletons_.clear();
  if (returnToMenuOverride) {
    returnToMenuOverride();
    return;
  }
  Engine::SceneManager::LoadSceneAsync(SceneNames::Menu);
}

void GameManager::CollectClawItems(const ClawCatchCounts& counts) {
  for (const auto& [type, count] : counts) {
    switch (type) {
      case ClawCollectionType::Ball:
        AddBuffCurrency(BuffCurrency::White, count);
        break;
      case ClawCollectionType::Gem1:
        AddBuffCurrency(BuffCurrency::Green, count);
        break;
      case ClawCollectionType::Gem2:
        AddBuffCurrency(BuffCurrency::Blue, count);
        break;
      case ClawCollectionType::Gem3:
        AddBuffCurrency(BuffCurrency::Red, count);
        break;
      case ClawCollectionType::Special:
        AddBuffCurrency(BuffCurrency::Special, count);
        break;
    }
  }
  if (redrawCurrencyCounters) redrawCurrencyCounters();
}

void GameManager::ShowSpecialRogueChoice(std::function<void()> done) {
  if (specialRogueChoiceHandler) {
    specialRogueChoiceHandler(std::move(done));
    return;
  }
  // No choice screen yet: the board still goes on in a completion, never inside this call.
  GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(done), 0.0f));
}

namespace GameExtension {
Engine::Tween RegisterTween(Engine::Tween tween) { return GameManager::Instance()->AddTween(tween); }

Engine::SkeletonAnimation* RegisterSkeleton(Engine::SkeletonAnimation* skeleton) {
  return GameManager::Instance()->AddSkeleton(skeleton);
}
}  // namespace GameExtension
