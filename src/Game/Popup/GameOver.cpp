/*
 * Settles a finished run and presents the result. ShowGameOver works in a fixed order: it grants
 * the loot into rewards_, shows the popup, lists rewards_ and then opens a follow-up. The same
 * rewards_ and coefficient_ are kept for the optional doubling, where a rewarded video's answer
 * comes back through OnDoubleRewardResult, grants again, merges the result and relists it behind a
 * short pulse. An empty rewards_ switches the reward views and the doubling off. Hiding the popup
 * also takes down the banner ads the follow-up may have shown.
 */
#include "Game/Popup/GameOver.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>

#include "Framework/IAP/IAPManager.h"
#include "Framework/Managers/LogVelkEventManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/GameManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Routines/Routine.h"
#include "Tween/TransformTweens.h"

namespace {

// A stat holds a list of values and the first one is its strength. A stat the hero lacks gives 0,
// so the callers can add the result without checking.
float EquipValue(const HeroData::EquipStatMap& stats, EquipStatType type) {
  const auto* values = stats.Find(type);
  return values ? (*values)[0] : 0.0f;
}

float TalentValue(const HeroData::TalentStatMap& stats, TalentIdType type) {
  const float* value = stats.Find(type);
  return value ? *value : 0.0f;
}

void Rebuild(Engine::RectTransform* rect) {
  if (rect) Engine::RectTransform::ForceRebuildLayoutImmediate(rect);
}

}  // namespace

// The chapter played and the player's current chapter are separate inputs: the first decides the
// loot, both decide the follow-up.
void GameOver::ShowGameOver(bool win, std::int64_t chapterId, std::int32_t wave, bool isTryHero) {
  ChapterManager* chapters = ChapterManager::Instance();
  const std::int64_t currentChapter = chapters->GetCurrentChapter();
  const RpgChapterEntity* chapter = chapters->GetChapter(chapterId);
  const std::vector<const RpgChapterWaveEntity*> waves = chapters->GetChapterWaves(chapterId);
  const std::int32_t enterCount = chapters->GetChapterEnterCount(chapterId);
  const auto waveCount = static_cast<std::int32_t>(waves.size());

  // Everything is granted before anything is drawn: a fault while listing leaves the run paid.
  rewards_ = {};
  // These belong to one result and are cleared for the next. A trial run skips the block below, so
  // its rewards stay empty and the doubling button stays hidden.
  coefficient_ = 0.0f;
  isDoubled_ = false;
  if (!isTryHero) {
    // The count is clamped at both ends before it indexes the waves. On a loss in a chapter of 10
    // waves, wave 3 pays the first three, wave -1 pays none and wave 12 pays ten.
    coefficient_ = chapter ? chapter->GoldCoefficient : ChapterManager::FallbackGoldCoefficient;
    // A loss pays the waves cleared; a win every wave.
    const std::size_t counted = win ? waves.size() : std::min(waves.size(), static_cast<std::size_t>(std::max(0, wave)));
    std::vector<std::int64_t> lootIds;
    for (std::size_t i = 0; i < counted; ++i) lootIds.push_back(waves[i]->Loot);

    const GameManager* run = GameManager::Instance();
    const HeroData::EquipStatMap& equip = run->GetEquipStats();
    const HeroData::TalentStatMap& talents = run->GetTalentStats();
    // Equipment and talent bonuses add up: 0.1 from equipment and 0.05 from talents give 0.15.
    const float goldBonus = EquipValue(equip, EquipStatType::ExtraGold) + TalentValue(talents, TalentIdType::ExtraGold);
    // The two arrays run in parallel: slot 0 of both concerns the equipment currency, while slot 1
    // keeps no boost and a single repeat.
    const std::array<float, 2> chanceBoosts = {
        EquipValue(equip, EquipStatType::ExtraEquipCurrency) + TalentValue(talents, TalentIdType::ExtraEquipCurrency),
        0.0f};
    std::array<std::int32_t, 2> repeats = {1, 1};
    // Having the stat is enough; its value is not read.
    if (equip.Contains(EquipStatType::DoubleEquipCurrency)) repeats[0] = 2;

    LootManager* loot = LootManager::Instance();
    rewards_ = loot->GrantBattleLoot(lootIds, coefficient_, goldBonus, chanceBoosts, repeats);
    if (win) {
      // Each key stat makes its own roll with its first value as the chance, so one win can add
      // both keys. Other stats map to 0 and are skipped before a roll.
      for (const auto& [type, values] : equip) {
        const std::int64_t key =
            type == EquipStatType::EpicKey ? EpicKeyItemId : type == EquipStatType::RareKey ? RareKeyItemId : 0;
        if (key == 0 || !RandomUtils::Chance(values[0])) continue;
        ItemTable one;
        one[key] = 1;
        const ItemTable granted = loot->GrantItems(one, 0.0f);
        // Merged in so that the log, the list and a later doubling include the key.
        LootManager::MergeCounts(rewards_, granted);
      }
      LogVelkEventManager::LogStageWin(chapterId, enterCount, wave, rewards_);
    } else {
      LogVelkEventManager::LogStageLose(chapterId, enterCount, wave);
    }
  }

  UIExtentions::Show(this);
  try {
    Rebuild(layout.Get());
    if (!win) {
      if (LocalizedTextFormatted* text = waveTxt.Get()) text->SetValues(std::to_string(wave), std::to_string(waveCount));
    }
    // With nothing to show, both frames go along with the caption, and there is nothing to double.
    if (rewards_.empty()) {
      UIExtentions::Hide(contentTxt.Get());
      UIExtentions::Hide(rewardLayout.Get());
      UIExtentions::Hide(rewardScroll.Get());
      UIExtentions::Hide(rewardDoubleBtn.Get());
    } else {
      UIExtentions::Show(contentTxt.Get());
      ListRewards(ChooseContainer());
      UIExtentions::Show(rewardDoubleBtn.Get());
    }
  } catch (const std::exception& error) {
    // What was granted stays granted; the popup still ends in its follow-up and its back button.
    DebugUtils::LogException(error);
  }
  // Outside the try block, so the frame is fitted even after a listing fault. The check keeps the
  // coroutine off an object whose parent is inactive.
  if (gameObject()->activeInHierarchy()) StartCoroutine(FitRewardLayout());

  ShowFollowUp(win, chapterId, currentChapter);
}

// The first matching branch wins. Chapter 5, or chapter 3 replayed with the current chapter at 6,
// ends in an interstitial whether won or lost. Below those limits a win of chapter 2 asks for a
// review, another win may offer a package, and a loss opens nothing.
void GameOver::ShowFollowUp(bool win, std::int64_t chapterId, std::int64_t currentChapter) {
  if (chapterId > InterstitialAfterChapter || currentChapter > InterstitialAfterCurrentChapter) {
    AdManager* ads = AdManager::Instance();
    ads->ShowMrecTopCenter(MediationType::Common);
    // A package offer may follow the interstitial; the result's interstitial skips the cooldown.
    ShopManager::Instance()->NeedCheckNoAdPackageAutoShow = true;
    ads->ShowInterstitial(true, MediationType::Common, true);
  } else if (win && chapterId == ReviewChapterId) {
    if (showReview) showReview();
  } else if (win) {
    const ShopPackageEntity* package = ShopManager::Instance()->PickChapterPackage(chapterId);
    // No offer is made while the store is not ready, since the package could not be bought.
    if (!package || !IAPManager::Instance()->IsStoreReady()) return;
    if (package->Type == LimitedPackageType) {
      if (showLimitedPackage) showLimitedPackage(*package);
    } else if (showPackage) {
      showPackage(*package);
    }
  }
}

// The frame copies the grid's size, which is right only after the new rows have been laid out;
// hence the frame's wait. The outer layout is then rebuilt around the resized frame.
Engine::Routine GameOver::FitRewardLayout() {
  co_await Engine::NextFrame();
  Engine::RectTransform* frame = rewardLayout.Get();
  Engine::RectTransform* grid = rewardGrid.Get();
  if (frame && grid) frame->SetSizeDelta(grid->rect().size());
  Rebuild(layout.Get());
}

// Ten distinct rewards still use the grid; the eleventh moves them to the scrolling list. What
// counts is the number of item ids, not the amounts.
Engine::RectTransform* GameOver::ChooseContainer() {
  const bool inGrid = rewards_.size() <= MaxGridRewards;
  UIExtentions::SetShown(rewardLayout.Get(), inGrid);
  UIExtentions::SetShown(rewardScroll.Get(), !inGrid);
  return inGrid ? rewardGrid.Get() : rewardScrollContent.Get();
}

void GameOver::ListRewards(Engine::RectTransform* container) {
  if (!container) return;
  // The old rows go at once, so the new list is laid out alone (destroys are deferred).
  for (std::size_t i = 0; i < container->childCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
  UIExtentions::DestroyChildren(container);
  std::vector<std::int64_t> ids;
  for (const auto& [id, count] : rewards_) ids.push_back(id);
  // Sorting gives the rows a fixed order that does not depend on how the rewards were merged.
  std::sort(ids.begin(), ids.end());
  LootManager* loot = LootManager::Instance();
  for (std::int64_t id : ids) {
    const ItemEntity* item = loot->GetItem(id);
    // A reward without an item row is left off the list but stays in rewards_.
    if (!item) continue;
    if (ChapterRewardItem* row = UIExtentions::InstantiateShownAs(rewardItemTemp.Get(), container))
      row->Show(*item, *rewards_.Find(id));
  }
}

// The video's answer can arrive after the popup is destroyed, so the callback holds a Ref and
// looks the popup up again instead of capturing this.
void GameOver::OnClickDoubleReward() {
  if (rewards_.empty() || isDoubled_) return;
  Engine::Ref<GameOver> self(this);
  AdManager::Instance()->ShowRewardedUnit(
      RvUnitType::Reward, RvLogType::DoubleReward,
      [self](bool rewarded) {
        if (GameOver* live = self.Get()) live->OnDoubleRewardResult(rewarded);
      },
      MediationType::Common, true);
}

void GameOver::OnDoubleRewardResult(bool rewarded) {
  // One doubling per result: a late second answer must not pay again.
  if (!rewarded || isDoubled_ || rewards_.empty()) return;
  try {
    // Set before the grant, so a grant that throws cannot be tried again by another answer.
    isDoubled_ = true;
    const ItemTable granted = LootManager::Instance()->GrantItems(rewards_, coefficient_);
    LootManager::MergeCounts(rewards_, granted);
    // The container is chosen again from the merged table, and the frame picked below must follow
    // the same size limit so that the pulse plays on the visible one.
    Engine::RectTransform* container = ChooseContainer();
    Engine::Transform* frame = nullptr;
    if (rewards_.size() <= MaxGridRewards) {
      frame = rewardLayout.Get();
    } else if (Engine::ScrollView* scroll = rewardScroll.Get()) {
      frame = scroll->transform();
    }
    UIExtentions::Hide(rewardDoubleBtn.Get());
    // Without a frame there is nothing to pulse, so the rows are replaced at once.
    if (!frame) {
      ListRewards(container);
      return;
    }
    Engine::Ref<GameOver> self(this);
    Engine::Ref<Engine::Transform> frameRef(frame);
    Engine::Ref<Engine::RectTransform> containerRef(container);
    // The frame grows to 1.2 in 0.2 seconds, the rows are swapped at the peak, and it shrinks back
    // in another 0.2.
    Engine::TransformTweens::LocalScale(frame, Engine::Vector3(DoublePulseScale), DoublePulseSeconds)
        .OnComplete([self, frameRef, containerRef] {
          GameOver* live = self.Get();
          if (!live) return;
          // This runs after the outer try block has been left, so it needs its own catch to reach
          // OnDoubleFailed.
          try {
            live->ListRewards(containerRef.Get());
          } catch (const std::exception& error) {
            live->OnDoubleFailed(error);
            return;
          }
          Engine::TransformTweens::LocalScale(frameRef.Get(), Engine::Vector3(1.0f), DoublePulseSeconds);
        });
  } catch (const std::exception& error) {
    OnDoubleFailed(error);
  }
}

void GameOver::OnDoubleFailed(const std::exception& error) {
  // What was granted stays granted; the popup cannot be trusted any more, so the run leaves.
  DebugUtils::LogException(error);
  GameManager::Instance()->ReturnToMenu({});
}

void GameOver::OnClickBack() { GameManager::Instance()->ReturnToMenu({}); }

void GameOver::OnDisable() {
  // A popup hidden while the scene goes finds no ad manager to bring up.
  if (AdManager* ads = AdManager::ExistingInstance()) ads->HideMrecs();
}
