#pragma once
// The result popup of a run (the battle holds one for a win and one for a loss). ShowGameOver
// rolls the chapter's rewards from the waves counted (all on a win, the cleared ones on a
// loss) with the hero's equipment and talent boosts, has LootManager grant them into the
// record, then lists them and offers to double them once by a rewarded video; it also picks
// one follow-up (an interstitial, the review request or a package offer). Its back button
// returns to the menu.
//
// Everything is granted before anything is drawn, so a fault while listing never leaves the
// run half-paid. A trial run is paid nothing. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Entities/ShopPackageEntities.h"
#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/UI/HapticButton.h"
#include "Game/Popup/ChapterRewardItem.h"
#include "Main/GameManager/ItemTable.h"
#include "Routines/Routine.h"
#include "UI/ScrollView.h"
#include "UI/Text.h"

class GameOver : public Engine::Script<GameOver> {
 public:
  // The largest number of distinct rewards the grid shows; more go into the scrolling list.
  static constexpr std::size_t MaxGridRewards = 10;
  // The keys an equipment stat may add to a won chapter's rewards.
  static constexpr std::int64_t EpicKeyItemId = 108;
  static constexpr std::int64_t RareKeyItemId = 109;
  // The chapter whose win asks for a review (while the player is early in the game).
  static constexpr std::int64_t ReviewChapterId = 2;
  // Beyond these the result always ends with an interstitial.
  static constexpr std::int64_t InterstitialAfterChapter = 4;
  static constexpr std::int64_t InterstitialAfterCurrentChapter = 5;
  // The package type opened in the limited package popup.
  static constexpr std::int32_t LimitedPackageType = 4;
  // The pulse of the list when the rewards are doubled.
  static constexpr float DoublePulseScale = 1.2f;
  static constexpr float DoublePulseSeconds = 0.2f;

  GameOver() = default;
  GameOver(const GameOver&) = default;

  // `wave` is the run's currentWave: the number of waves cleared.
  void ShowGameOver(bool win, std::int64_t chapterId, std::int32_t wave, bool isTryHero);
  void OnClickDoubleReward();
  void OnDoubleRewardResult(bool rewarded);
  void OnClickBack();

  const ItemTable& Rewards() const { return rewards_; }
  float Coefficient() const { return coefficient_; }

  // The popups of the menus the follow-up opens; each is optional (the battle scene sets what
  // it has): the review request, the package offer and the limited package offer.
  std::function<void()> showReview;
  std::function<void(const ShopPackageEntity&)> showPackage;
  std::function<void(const ShopPackageEntity&)> showLimitedPackage;

  Engine::Ref<Engine::RectTransform> layout;
  Engine::Ref<LocalizedTextFormatted> waveTxt;
  Engine::Ref<Engine::Text> contentTxt;
  Engine::Ref<Engine::RectTransform> rewardLayout;
  Engine::Ref<Engine::RectTransform> rewardGrid;
  Engine::Ref<ChapterRewardItem> rewardItemTemp;
  Engine::Ref<Engine::ScrollView> rewardScroll;
  Engine::Ref<Engine::RectTransform> rewardScrollContent;
  Engine::Ref<HapticButton> rewardDoubleBtn;

 protected:
  void OnDisable() override;

 private:
  // Exactly one of: an interstitial, the review request, a package offer, nothing.
  void ShowFollowUp(bool win, std::int64_t chapterId, std::int64_t currentChapter);
  // One frame after the show, when the grid has laid its rows out.
  Engine::Routine FitRewardLayout();
  // Shows the grid frame for up to MaxGridRewards rewards, else the scrolling one; returns the
  // container of the shown frame.
  Engine::RectTransform* ChooseContainer();
  // Replaces the container's rows with one per reward, in ascending item id.
  void ListRewards(Engine::RectTransform* container);
  void OnDoubleFailed(const std::exception& error);

  ItemTable rewards_;
  float coefficient_ = 0.0f;
  bool isDoubled_ = false;
};
