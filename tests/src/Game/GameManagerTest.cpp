/*
 * Drives the GameManager singleton on a stepped clock and checks its game speed, pause requests,
 * buff currencies and choice screens. A case calls the manager, lets frames run where time
 * matters, and reads the outcome back from the manager, from the battle snapshot or from callbacks
 * it has put on the manager. The callbacks are lambdas over locals of the case, which is why the
 * choice cases clear `screens` at their end. Cases that check currencies or task counts start with
 * NewBattle, since their expected totals are absolute numbers.
 */
#include "Game/GameManager.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Game/Rogue/RogueManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Tween/Tweens.h"

namespace {

class GameManagerTest : public BattleFixture {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;
  // Adding 0.5 before the truncating cast rounds to the nearest whole frame: 1.1 s becomes 66
  // frames and 0.1 s becomes 6. A quotient that falls just under a whole number would otherwise
  // lose a frame.
  static void StepSeconds(float seconds) {
    Engine::Application::StepFrames(static_cast<int>(seconds / Frame + 0.5f), Frame);
  }
  GameManager* Manager() { return GameManager::Instance(); }
  // Gives 0 both when the snapshot has no task map and when the map has no entry for the type, so
  // a case can assert that nothing was counted without caring which of the two holds.
  static std::int32_t PassTask(BattlePassTaskType type) {
    const auto& tasks = Snapshot().TriggeredBattlePassTasks;
    const std::int32_t* sum = tasks ? tasks->Find(type) : nullptr;
    return sum ? *sum : 0;
  }
  // A buff that pays `effect` Red and costs the given pairs; no fight is needed to take it.
  static BuffEntity RedBuff(std::int64_t id, std::vector<std::vector<std::int32_t>> cost, float effect = 2.0f) {
    BuffEntity buff;
    buff.Id = id;
    buff.BuffEnum = static_cast<std::int32_t>(BuffType::CurrencyRed);
    buff.Effect = effect;
    buff.Cost = std::move(cost);
    return buff;
  }
};

// A tween under the game speed, with its value sampled.
struct SampledTween {
  float value = 0.0f;
  Engine::Tween tween;
  // The tween's callback holds `this`, so the object must stay at its address for as long as the
  // tween can step; a copy would leave the samples going to the first object.
  explicit SampledTween(float seconds) {
    tween = GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, seconds, [this](float v) { value = v; }));
  }
};

TEST_F(GameManagerTest, RegisteredTweensFollowTheSpeedAndOthersDoNot) {
  // The speed is set before the tween is registered and no ApplyGameSpeed call follows: a tween
  // registered afterwards runs at it anyway. Tweens registered earlier get a changed speed through
  // ApplyGameSpeed, as the pause case does.
  Manager()->gameSpeed = 3.0f;
  bool registeredDone = false;
  bool plainDone = false;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 3.0f).OnComplete([&] { registeredDone = true; }));
  Engine::Tweens::Value(0, 1, 3.0f).OnComplete([&] { plainDone = true; });

  // At speed 3 the registered tween covers 3.3 s of its 3 s and completes, while the plain one has
  // covered only 1.1 s.
  StepSeconds(1.1f);
  EXPECT_TRUE(registeredDone);
  EXPECT_FALSE(plainDone);
  // A completed tween leaves the registry.
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 0u);
}

TEST_F(GameManagerTest, PauseFreezesRegisteredTweensAndResumeGoesOn) {
  float value = 0.0f;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 1.0f, [&](float v) { value = v; }));
  StepSeconds(0.5f);
  // The paused value is compared with this sample and not with a fixed number, so the check does
  // not depend on the speed the manager started with.
  const float atPause = value;
  Manager()->gameSpeed = 0.0f;
  Manager()->ApplyGameSpeed();
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(value, atPause);

  // Half a second at 1.5 adds 0.75, which takes the tween to its end value of 1 if it had reached
  // at least 0.25 before the pause.
  Manager()->gameSpeed = 1.5f;
  Manager()->ApplyGameSpeed();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(GameManagerTest, KilledTweensStayRegisteredUntilTheRunEnds) {
  Engine::Tween tween = GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 5.0f));
  // Unlike completion, a kill leaves the entry in the registry, so the count stays at 1 and later
  // walks over the registry meet a dead tween.
  tween.Kill();
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 1u);

  bool killedByReturn = false;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 5.0f)).OnKill([&] { killedByReturn = true; });
  bool menuLoaded = false;
  // The override takes the place of loading the menu, so the case sees ReturnToMenu get that far.
  // Both entries, the dead tween and the live one, must be gone afterwards.
  Manager()->returnToMenuOverride = [&] { menuLoaded = true; };
  Manager()->ReturnToMenu();
  EXPECT_TRUE(killedByReturn);
  EXPECT_TRUE(menuLoaded);
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 0u);
}

TEST_F(GameManagerTest, SkeletonsTakeTheSpeedAndDestroyedOnesAreSkipped) {
  Manager()->gameSpeed = 3.0f;
  auto* kept = Engine::GameObject::Create("kept")->AddComponent<Engine::SkeletonAnimation>();
  auto* gone = Engine::GameObject::Create("gone")->AddComponent<Engine::SkeletonAnimation>();
  GameExtension::RegisterSkeleton(kept);
  GameExtension::RegisterSkeleton(gone);
  // Registering alone hands over the current speed; ApplyGameSpeed has not been called yet.
  EXPECT_FLOAT_EQ(kept->timeScale(), 3.0f);

  Engine::Object::Destroy(gone->gameObject());
  // The frame between the destroy and the new speed makes ApplyGameSpeed meet an entry whose
  // object is gone. `gone` is a plain pointer and must not be read from here on.
  Engine::Application::StepFrames(1, Frame);
  Manager()->gameSpeed = 1.5f;
  Manager()->ApplyGameSpeed();
  EXPECT_FLOAT_EQ(kept->timeScale(), 1.5f);
}

TEST_F(GameManagerTest, CurrenciesAreGainedInFullAndSpentNoFurtherThanHeld) {
  GameChapterDataManager::NewBattle();
  Manager()->AddBuffCurrency(BuffCurrency::Red, 4);
  Manager()->AddBuffCurrency(BuffCurrency::White, 2);
  // The return value is the amount really taken: 3 of the 4 held, then the 1 that is left although
  // 3 are asked for, then 0 from a currency that was never gained.
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Red, 3), 3);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Red, 3), 1);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Blue, 1), 0);

  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Red), 0);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 2);
  // What the run gained is never reduced by spending.
  const auto& gained = *Snapshot().ChapterCollectCurrencyCount;
  EXPECT_EQ(*gained.Find(static_cast<std::int32_t>(BuffCurrency::Red)), 4);
  EXPECT_EQ(*gained.Find(static_cast<std::int32_t>(BuffCurrency::White)), 2);
}

TEST_F(GameManagerTest, PauseRequestsAreCountedAndTheRunResumesWhenNoneIsLeft) {
  std::int32_t index = 0;
  // Read from InGameManager instead of written as a number, so the case holds for whatever speed
  // is stored there.
  const float recordSpeed = InGameManager::Instance()->GetGameSpeed(index);
  Manager()->gameSpeed = recordSpeed;
  SampledTween slide(4.0f);
  Manager()->SetPaused(true);   // the pause screen
  Manager()->SetPaused(true);   // the connection warning
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(slide.value, 0.0f);

  Manager()->SetPaused(false);  // one closes: still paused
  EXPECT_TRUE(Manager()->IsPaused());
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 0.0f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(slide.value, 0.0f);

  Manager()->SetPaused(false);  // the last one: the record's speed again
  EXPECT_FALSE(Manager()->IsPaused());
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, recordSpeed);
  StepSeconds(0.5f);
  EXPECT_GT(slide.value, 0.0f);

  // A release nobody asked for neither pauses nor goes negative.
  Manager()->SetPaused(false);
  EXPECT_EQ(Manager()->PauseRequestCount(), 0);
  // Had the surplus release taken the count to -1, this request would only bring it back to 0 and
  // the run would go on.
  Manager()->SetPaused(true);
  EXPECT_TRUE(Manager()->IsPaused());
}

TEST_F(GameManagerTest, SpeedButtonCyclesWithTheUnlockAndOpensThePausingOfferWithout) {
  InGameManager* speeds = InGameManager::Instance();
  speeds->ResetSpeedUnlock();
  std::int32_t index = 0;
  Manager()->gameSpeed = speeds->GetGameSpeed(index);
  std::function<void()> closeOffer;
  // Keeps the continuation that the offer screen would call on closing, so the case decides when
  // the offer closes and can unlock the speed before that.
  Manager()->screens.showSpeedOffer = [&](std::function<void()> closed) { closeOffer = std::move(closed); };

  Manager()->OnClickChangeSpeed();
  ASSERT_TRUE(closeOffer);
  // The offer holds a pause request of its own, which its continuation releases.
  EXPECT_TRUE(Manager()->IsPaused());
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 0.0f);

  // Bought while the offer was open: the speed moves on as the offer closes.
  speeds->UnlockSpeedUp();
  closeOffer();
  EXPECT_FALSE(Manager()->IsPaused());
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 3.0f);

  std::vector<std::int32_t> icons;
  // Hooked up only after the offer has closed, so the list holds the two clicks that follow: index
  // 0 goes with speed 1.5 and index 1 with 3.0.
  Manager()->screens.showSpeedIcon = [&](std::int32_t i) { icons.push_back(i); };
  Manager()->OnClickChangeSpeed();
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 1.5f);
  Manager()->OnClickChangeSpeed();
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 3.0f);
  EXPECT_EQ(icons, (std::vector<std::int32_t>{0, 1}));

  // Changing the speed under another pause keeps the run paused.
  Manager()->SetPaused(true);
  // The click moves the chosen speed from 3.0 on to 1.5 while gameSpeed stays at 0; the choice
  // shows only once the pause is released.
  Manager()->OnClickChangeSpeed();
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 0.0f);
  Manager()->SetPaused(false);
  EXPECT_FLOAT_EQ(Manager()->gameSpeed, 1.5f);
}

TEST_F(GameManagerTest, SpendingMoreWhiteThanHeldCountsOnlyWhatWasTaken) {
  GameChapterDataManager::NewBattle();
  Manager()->AddBuffCurrency(BuffCurrency::White, 4);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::White, 10), 4);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 0);
  // The task counts the 4 that were taken, not the 10 that were asked for.
  EXPECT_EQ(PassTask(BattlePassTaskType::CostBall), 4);
}

TEST_F(GameManagerTest, TrialRunMovesCurrenciesButCountsNoTasks) {
  GameChapterDataManager::NewBattle();
  Snapshot().isTryHero = true;
  Manager()->isTryHero = true;
  Manager()->AddBuffCurrency(BuffCurrency::Red, 3);
  Manager()->SpendBuffCurrency(BuffCurrency::Red, 2);
  const BuffEntity buff = RedBuff(7, {});
  Manager()->TakeBuff(&buff, false);
  // 3 gained less 2 spent leaves 1, and the buff's effect adds 2. The balance moves as in a normal
  // run while the three task counts below stay at 0.
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Red), 3);
  EXPECT_EQ(PassTask(BattlePassTaskType::GotGem), 0);
  EXPECT_EQ(PassTask(BattlePassTaskType::CostGem), 0);
  EXPECT_EQ(PassTask(BattlePassTaskType::BuyBuff), 0);
  Manager()->isTryHero = false;
}

TEST_F(GameManagerTest, ClawSpecialCatchRaisesOnlyTheSpecialCount) {
  GameChapterDataManager::NewBattle();
  int redraws = 0;
  Manager()->redrawCurrencyCounters = [&] { ++redraws; };
  Manager()->CollectClawItems({{ClawCollectionType::Special, 2}});
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Special), 2);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 0);
  EXPECT_EQ(*Snapshot().ChapterCollectCurrencyCount->Find(static_cast<std::int32_t>(BuffCurrency::Special)), 2);
  EXPECT_EQ(PassTask(BattlePassTaskType::GotGem), 0);
  EXPECT_EQ(redraws, 1);
  // The lambda refers to a local counter, so it has to be removed before that counter goes out of
  // scope.
  Manager()->redrawCurrencyCounters = nullptr;
}

TEST_F(GameManagerTest, BuyingABuffIsRefusedUnlessEveryCostIsHeld) {
  GameChapterDataManager::NewBattle();
  int hidden = 0;
  Manager()->screens.hideChoicePanel = [&] { ++hidden; };
  Manager()->AddBuffCurrency(BuffCurrency::White, 5);
  Manager()->AddBuffCurrency(BuffCurrency::Blue, 1);
  // Each cost pair is a currency and an amount; 9 draws on White and 2 on Blue. White is covered
  // but Blue is one short, so the check has to go over all pairs before any is paid, or the 5
  // White would be lost on a refused purchase.
  const BuffEntity dear = RedBuff(11, {{9, 5}, {2, 2}});
  Manager()->OnBuyBuff(&dear);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 5);
  EXPECT_FALSE(Snapshot().BuffSelectedCount->Contains(11));

  const BuffEntity fair = RedBuff(12, {{9, 5}, {2, 1}});
  Manager()->OnBuyBuff(&fair);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 0);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Blue), 0);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Red), 2);
  EXPECT_EQ(*Snapshot().BuffSelectedCount->Find(12), 1);
  Manager()->screens = {};
}

TEST_F(GameManagerTest, FreeRefreshesComeFirstThenTheTablePrices) {
  GameChapterDataManager::NewBattle();
  int rolls = 0;
  std::vector<std::int32_t> indexes;
  Manager()->screens.fillChoices = [&](auto&&...) { ++rolls; };
  Manager()->screens.updateRefresh = [&](std::int32_t index, bool, std::int32_t) { indexes.push_back(index); };
  Snapshot().chapterId = 1;
  Snapshot().heroId = 1;
  // A negative index means a free refresh, and each refresh adds 1: -2 goes to -1 and then to 0,
  // where the price for index 0 applies. The paid refresh then leaves 1.
  Snapshot().buffRefreshIndex = -2;  // two free refreshes, as ExtraRogueRefresh 2 gives
  Manager()->OnRefreshChoices();
  Manager()->OnRefreshChoices();
  EXPECT_EQ(rolls, 2);
  const std::int32_t price = RogueManager::Instance()->GetRefreshCost(0);
  // A price of 0 would make the "one short" amount below negative and the refusal impossible to
  // show.
  ASSERT_GT(price, 0);
  Manager()->AddBuffCurrency(BuffCurrency::White, price - 1);
  Manager()->OnRefreshChoices();  // one White short: nothing happens
  EXPECT_EQ(rolls, 2);
  Manager()->AddBuffCurrency(BuffCurrency::White, 1);
  Manager()->OnRefreshChoices();
  EXPECT_EQ(rolls, 3);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 0);
  // Four clicks give three entries, because the refused one does not reach the screen. The free
  // refreshes count for the task just as the paid one does.
  EXPECT_EQ(indexes, (std::vector<std::int32_t>{-1, 0, 1}));
  EXPECT_EQ(PassTask(BattlePassTaskType::RefreshBuff), 3);
  // Every refresh of a normal choice is a save point: a resumed choice keeps its counter.
  ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
  EXPECT_EQ(Snapshot().buffRefreshIndex, 1);
  Manager()->screens = {};
}

TEST_F(GameManagerTest, SpecialChoiceTakesItsBuffFreeAndGoesOnInACompletion) {
  GameChapterDataManager::NewBattle();
  Snapshot().gameState = GameState::Puzzle;
  int shown = 0;
  Manager()->screens.showSpecialChoices = [&](auto&&...) { ++shown; };
  bool done = false;
  Manager()->ShowSpecialRogueChoice([&] { done = true; });
  EXPECT_EQ(shown, 1);
  // Costs 50 White with none held. While a special choice is open, the same OnBuyBuff takes the
  // buff without looking at its cost.
  const BuffEntity dear = RedBuff(21, {{9, 50}});
  Manager()->OnBuyBuff(&dear);
  EXPECT_FALSE(done);  // never inside the click
  EXPECT_FALSE(Manager()->IsSpecialChoiceOpen());
  // The continuation needs frames to run, so code that depends on the choice being over cannot
  // rely on it directly after the click.
  StepSeconds(0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Red), 2);
  EXPECT_EQ(Snapshot().gameState, GameState::Puzzle);
  // Unlike a refresh of a normal choice, a special choice writes no save.
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  Manager()->screens = {};
}

}  // namespace
