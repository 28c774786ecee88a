/*
 * Checks the revive popup, which gives the player a limited time to watch a video or lose the run.
 * The first fixture has no video ready and steps frames of 0.125 s to test the countdown, its
 * ticks and the ways to lose; the second runs scripted videos to their end. Show starts the
 * countdown, and pressing the video button stops it. After that the run ends by the close button
 * or goes on by the reward.
 */
#include "Game/Popup/ReviveGame.h"

#include <gtest/gtest.h>

#include <string>

#include "../../../support/AdFixture.h"
#include "PopupFixture.h"
#include "UI/Button.h"

namespace {

class ReviveGameTest : public PopupFixture {
 protected:
  ReviveGame* MakeRevive(float countdownTime = 5.0f) {
    Engine::RectTransform* root = MakeRect("Revive", {0, 0}, {400, 400});
    root->gameObject()->SetActive(false);
    auto* revive = root->gameObject()->AddComponent<ReviveGame>();
    revive->countdownTxt = MakeText("Number", root);
    revive->countdownSliderImg = MakeImage("Ring", root);
    revive->countdownTime = countdownTime;
    return revive;
  }
  std::string Countdown(const ReviveGame* r) const { return r->countdownTxt->text(); }
};

TEST_F(ReviveGameTest, CountdownOfFiveStartsAtSixTicksEachSecondAndLosesJustAfterFive) {
  ReviveGame* revive = MakeRevive(5.0f);
  // The countdown is on real time: a paused run does not hold it.
  Game()->SetPaused(true);
  revive->Show();
  // The number is the whole seconds left plus one: 5.0 gives 6, 4.875 gives 5, 2.5 gives 3 and 0.0
  // gives 1. That makes six numbers and so six ticks, the first on Show.
  EXPECT_EQ(Countdown(revive), "6");
  EXPECT_FLOAT_EQ(revive->countdownSliderImg->fillAmount(), 1.0f);
  EXPECT_EQ(Ticks(), 1);

  Frames(1);
  EXPECT_EQ(Countdown(revive), "5");
  EXPECT_EQ(Ticks(), 2);
  Frames(19);  // 2.5 s
  EXPECT_EQ(Countdown(revive), "3");
  EXPECT_FLOAT_EQ(revive->countdownSliderImg->fillAmount(), 0.5f);
  // Forty frames of 0.125 s add up to 5.0 with no rounding error, so the time left is exactly 0.
  // The loss needs it to fall below 0, which the next frame does.
  Frames(20);  // 5.0 s: nothing is lost yet
  EXPECT_EQ(Countdown(revive), "1");
  EXPECT_EQ(Ticks(), 6);
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(Shown(revive));

  Frames(1);
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_EQ(Run().gameState, GameState::Lose);
  EXPECT_FALSE(Shown(revive));
  EXPECT_EQ(Ticks(), 6);
  // Further frames must not report the loss a second time.
  Frames(10);
  EXPECT_EQ(results_.size(), 1u);
}

TEST_F(ReviveGameTest, AVideoThatFailsLeavesThePopupWithoutCountdownAndClosingLoses) {
  ReviveGame* revive = MakeRevive();
  revive->Show();
  Frames(4);
  // No network has a video ready: the answer is false at once.
  revive->OnContinueWithWatchVideoButtonPressed();
  EXPECT_FALSE(revive->IsCountingDown());
  const std::string frozen = Countdown(revive);
  // Twice the full countdown, so a countdown still running would have lost the run by now.
  Wait(10.0f);
  EXPECT_TRUE(Shown(revive));
  EXPECT_EQ(Countdown(revive), frozen);
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(Run().currentRevive, 0);

  revive->OnCloseButtonPressed();
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_FALSE(Shown(revive));
}

TEST_F(ReviveGameTest, HidingStopsTheCountdownAndShowingAgainRestartsIt) {
  ReviveGame* revive = MakeRevive(3.0f);
  revive->Show();
  Wait(2.0f);
  revive->Hide();
  // Only about one second was left at the hide, so five more would have lost the run had the
  // countdown gone on.
  Wait(5.0f);
  EXPECT_TRUE(results_.empty());
  revive->Show();
  EXPECT_EQ(Countdown(revive), "4");
  EXPECT_FLOAT_EQ(revive->TimeLeft(), 3.0f);
  EXPECT_TRUE(revive->IsCountingDown());
}

// The video paths with both networks up, on frames of a tenth of a second.
class ReviveGameVideoTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    // The ads start first, since the GameManager is added to the object of the AdManager instance.
    StartAds();
    GameChapterDataManager::NewBattle();
    game_ = AdManager::Instance()->gameObject()->AddComponent<GameManager>();
    game_->isTryHero = true;
    game_->screens.showGameOver = [this](bool won, std::int64_t, std::int32_t, bool) { results_.push_back(won); };
    Engine::GameObject* popup = Engine::GameObject::Create("Revive");
    popup->SetActive(false);
    // No text or ring is wired here, so these cases look at visibility, revives and results, not
    // at the number shown.
    revive_ = popup->AddComponent<ReviveGame>();
    revive_->countdownTime = 5.0f;
  }
  ReviveGame* revive_ = nullptr;
  GameManager* game_ = nullptr;
  std::vector<bool> results_;
};

TEST_F(ReviveGameVideoTest, AWatchedVideoRevivesOnceAndHides) {
  Max().ScriptShow(UnitId(RvUnitType::Revive), Sdk::ShowOutcome::WatchedToEnd);
  revive_->Show();
  revive_->OnContinueWithWatchVideoButtonPressed();
  EXPECT_TRUE(revive_->gameObject()->activeSelf()) << "the reward comes when the video ends";
  // Run here steps the ad fixture's clock by seconds, unlike the snapshot accessor of the same
  // name in PopupFixture. The extra second carries it past the video's end.
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(GameChapterDataManager::data.currentRevive, 1);
  EXPECT_FALSE(revive_->gameObject()->activeSelf());
  EXPECT_TRUE(results_.empty());
  Run(10.0f);
  EXPECT_TRUE(results_.empty()) << "the stopped countdown never loses the run";
}

TEST_F(ReviveGameVideoTest, AVideoClosedEarlyKeepsThePopupForAnotherTry) {
  const std::string unit = UnitId(RvUnitType::Revive);
  Max().ScriptShow(unit, Sdk::ShowOutcome::ClosedEarly);
  revive_->Show();
  revive_->OnContinueWithWatchVideoButtonPressed();
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_TRUE(revive_->gameObject()->activeSelf());
  EXPECT_EQ(GameChapterDataManager::data.currentRevive, 0);
  EXPECT_TRUE(results_.empty());

  Run(2.0f);  // the unit loads again
  Max().ScriptShow(unit, Sdk::ShowOutcome::WatchedToEnd);
  revive_->OnContinueWithWatchVideoButtonPressed();
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(GameChapterDataManager::data.currentRevive, 1);
  EXPECT_FALSE(revive_->gameObject()->activeSelf());
}

TEST_F(ReviveGameVideoTest, ARewardAfterGivingUpRevivesNothing) {
  Max().ScriptShow(UnitId(RvUnitType::Revive), Sdk::ShowOutcome::WatchedToEnd);
  revive_->Show();
  revive_->OnContinueWithWatchVideoButtonPressed();
  // Closes the popup while the video is still running: the loss is reported, and the reward that
  // comes later must neither revive nor add a second result.
  revive_->OnCloseButtonPressed();
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_EQ(GameChapterDataManager::data.currentRevive, 0);
}

}  // namespace
