/*
 * Drives the mini game panel through whole plays of a tower and a pipe board and checks when its
 * win and fail continuations run. A play goes from Open through the slide in, the inner game and
 * its result to a popup: a win waits for the confirm, a loss offers a retry by video. The
 * continuation runs after the panel has slid out, which is why the tests step past SlideTime
 * before they read the wins and fails counters. Pause, skip and repeated results are tried against
 * the same flow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"

namespace {

class MiniGamePanelTest : public MiniGameFixture {};

// Tower 1 of the tables: the hero starts with 5, the room above holds an enemy of 7.
constexpr std::int64_t kTower = 1;
// Pipe board 11 of the tables: 4 x 4, 40 seconds.
constexpr std::int64_t kPipes = 11;

// Rows the frame cannot play, added to the manager's cache for the case.
struct BrokenRow {
  const char* name;
  // The key of the row in the manager's cache; tests use ids outside the tables' own games, such
  // as 901.
  std::int64_t id;
  std::int32_t type;
  // Floor ids for a tower, board ids for a pipe game. An empty list and an id without a row are
  // separate cases.
  std::vector<std::int64_t> stages;
};

}  // namespace

TEST_F(MiniGamePanelTest, AnIdWithoutAUsableRowFailsAtOnceWithoutASlide) {
  MakePanel();
  const std::vector<BrokenRow> rows = {
      {"no row at all", 777, 0, {}},
      {"a tower floor without a row", 901, 2, {100, 99999}},
      {"a tower without floors", 902, 2, {}},
      {"a pipe game without a board row", 903, 4, {99999}},
      {"a pipe game without stages", 904, 4, {}},
      {"a type no game has", 905, 7, {11}},
  };
  for (const BrokenRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Row 777 is left out of the cache on purpose: it stands for an id the manager cannot find at
    // all.
    if (row.id != 777) {
      MiniGameBaseEntity entity;
      entity.Id = row.id;
      entity.Type = row.type;
      entity.Stages = row.stages;
      Games()->baseEntities[row.id] = entity;
    }
    // One panel and one pair of counters serve all rows, so they start from zero for each.
    wins = fails = 0;
    Open(row.id);
    EXPECT_EQ(fails, 1) << "the fail continuation runs at once";
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(PanelShown());
    // A slide or a delayed second call would show up within this second.
    StepSeconds(1.0f);
    EXPECT_EQ(fails, 1) << "and only once";
  }
}

TEST_F(MiniGamePanelTest, AWonTowerWaitsForTheConfirmThenSlidesOutAndCallsOnWinOnce) {
  MakePanel();
  Open(kTower);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Panel()->gamePanel->anchorMin().y, -1.0f) << "the body starts one height below";
  ASSERT_TRUE(WaitTowerReady());
  EXPECT_FLOAT_EQ(Panel()->gamePanel->anchorMin().y, 0.0f) << "slid in";
  EXPECT_FALSE(Shown(Pipes()->transform()));
  SolveTower();
  EXPECT_TRUE(WinShown());
  EXPECT_EQ(wins, 0) << "the win waits for the player's confirm";
  StepSeconds(2.0f);
  EXPECT_EQ(wins, 0);

  Panel()->OnClickWin();
  EXPECT_FALSE(WinShown());
  StepSeconds(MiniGamePanel::SlideTime / 2);
  EXPECT_EQ(wins, 0) << "the slide out comes first";
  // Together with the half slide above this makes one and a half slide times, so the slide out is
  // surely over and the win has been reported.
  StepSeconds(MiniGamePanel::SlideTime);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(PanelShown());
  Panel()->OnClickWin();
  StepSeconds(1.0f);
  EXPECT_EQ(wins, 1) << "a second confirm does nothing";
}

TEST_F(MiniGamePanelTest, ALostTowerIsRetriedByVideoAnyNumberOfTimesFromItsFloors) {
  MakePanel();
  Open(kTower);
  ASSERT_TRUE(WaitTowerReady());
  // Counted once the tower stands, as the measure that each retry below has to reach again.
  const std::size_t rooms = Tower()->rooms.size();
  for (int retry = 1; retry <= 3; ++retry) {
    SCOPED_TRACE(retry);
    // The enemy of 7 above the hero of 5 kills it.
    TapRoom(Tower()->RoomAt(1, 0));
    ASSERT_TRUE(Tower()->HasResult());
    EXPECT_TRUE(ReviveShown());
    EXPECT_EQ(fails, 0) << "the loss offers a retry first";

    Retry(Sdk::ShowOutcome::WatchedToEnd);
    EXPECT_EQ(Panel()->retryCount, retry);
    EXPECT_FALSE(ReviveShown());
    EXPECT_TRUE(Tower()->inputOn) << "a retry plays again at once";
    EXPECT_EQ(Tower()->rooms.size(), rooms) << "every floor is built again";
    ASSERT_NE(Tower()->heroElement.Get(), nullptr);
    // The retry restores the starting strength of 5, so the same enemy of 7 kills the hero again
    // in the next round.
    EXPECT_FLOAT_EQ(Tower()->heroElement->Value, 5.0f);
    ASSERT_TRUE(WaitTowerReady());
  }
  // A fourth loss, after three paid retries, still gets the offer.
  TapRoom(Tower()->RoomAt(1, 0));
  ASSERT_TRUE(ReviveShown());

  // A video closed early or not shown leaves the offer open and the count as it was.
  for (const auto outcome : {Sdk::ShowOutcome::ClosedEarly, Sdk::ShowOutcome::FailsToShow}) {
    Retry(outcome);
    EXPECT_TRUE(ReviveShown());
    EXPECT_EQ(Panel()->retryCount, 3);
  }

  Panel()->OnClickReviveClose();
  EXPECT_FALSE(ReviveShown());
  // Closing the offer gives up the play: the panel slides out first and the fail continuation
  // follows, so the wait is a little longer than the slide.
  StepSeconds(MiniGamePanel::SlideTime + 0.1f);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(PanelShown());
}

TEST_F(MiniGamePanelTest, APipeBoardIsWonByTheBotsTapsAndTheWaterRise) {
  MakePanel();
  Open(kPipes);
  ASSERT_TRUE(WaitPipesRunning());
  EXPECT_FALSE(Shown(Tower()->transform()));
  SolvePipes();
  ASSERT_FALSE(Pipes()->running) << "the solving turn stops the countdown";
  // Kept to show that the countdown stays frozen during the end sequence, not merely that the flag
  // is off.
  const float left = Pipes()->timeLeft;
  // The end sequence takes at least the rain's length.
  StepSeconds(MiniGame4Manager::RainLength - 0.5f);
  EXPECT_FALSE(WinShown());
  EXPECT_FLOAT_EQ(Pipes()->timeLeft, left);
  // The win popup appears some time after the rain; the 10 seconds are only an upper limit, so the
  // exact length of the sequence can change.
  ASSERT_TRUE(StepUntil([this] { return WinShown(); }, 10.0f));
  EXPECT_TRUE(Pipes()->HasResult());
  Panel()->OnClickWin();
  StepSeconds(MiniGamePanel::SlideTime + 0.1f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(fails, 0);
}

TEST_F(MiniGamePanelTest, ARetryAfterThePipeCountdownRanOutStartsAFreshBoardWithTheFullTime) {
  MakePanel();
  Open(kPipes);
  ASSERT_TRUE(WaitPipesRunning());
  EXPECT_NEAR(Pipes()->timeLeft, 40.0f, 1.0f);
  // The limit of 45 seconds leaves some room above the board's 40.
  ASSERT_TRUE(StepUntil([this] { return ReviveShown(); }, 45.0f));
  // The countdown is not clamped at zero: the frame that ends it leaves a slightly negative rest.
  EXPECT_LT(Pipes()->timeLeft, 0.0f);
  EXPECT_FALSE(Pipes()->running);

  Retry(Sdk::ShowOutcome::WatchedToEnd);
  EXPECT_EQ(Panel()->retryCount, 1);
  EXPECT_TRUE(Pipes()->running) << "running at once";
  EXPECT_GT(Pipes()->timeLeft, 36.0f) << "the full time again, less the video's answer";
  EXPECT_FALSE(Pipes()->HasResult());
}

TEST_F(MiniGamePanelTest, SkipAnsweredNoResumesTheSameGameAndYesFails) {
  MakePanel();
  Open(kPipes);
  ASSERT_TRUE(WaitPipesRunning());
  StepSeconds(1.0f);
  Panel()->OnClickSkip();
  EXPECT_TRUE(SkipShown());
  // Read after the skip popup has opened, so it is the value that both the wait and the answer no
  // must preserve.
  const float left = Pipes()->timeLeft;
  const auto turns = Pipes()->TileAt(1, 1)->rotate;
  StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(Pipes()->timeLeft, left) << "the countdown stops while the player decides";
  Pipes()->TileAt(1, 1)->OnClick();
  // Gives a turn that did start time to show up in rotate before it is compared.
  StepSeconds(1.0f);
  EXPECT_EQ(Pipes()->TileAt(1, 1)->rotate, turns) << "and taps are refused";

  Panel()->OnClickSkipNo();
  EXPECT_FALSE(SkipShown());
  EXPECT_TRUE(Pipes()->running);
  EXPECT_FLOAT_EQ(Pipes()->timeLeft, left) << "the same board and countdown go on";
  StepSeconds(1.0f);
  EXPECT_LT(Pipes()->timeLeft, left);

  // The second skip is answered with yes, which ends the play as a loss without offering a retry:
  // the fail continuation runs after the slide out.
  Panel()->OnClickSkip();
  Panel()->OnClickSkipYes();
  EXPECT_FALSE(SkipShown());
  StepSeconds(MiniGamePanel::SlideTime + 0.1f);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(PanelShown());
}

TEST_F(MiniGamePanelTest, PausingStopsOnlyTheInnerGameUntilThePausePopupCloses) {
  MakePanel();
  std::function<void()> closePopup;
  // The hook keeps the popup's close callback instead of showing anything, so the test decides
  // when the pause ends.
  Panel()->showPausePopup = [&closePopup](std::function<void()> closed) { closePopup = std::move(closed); };
  Open(kTower);
  ASSERT_TRUE(WaitTowerReady());
  Panel()->OnClickPause();
  EXPECT_FALSE(Tower()->inputOn);
  // Proves that the panel called the hook; calling an empty std::function would throw.
  ASSERT_TRUE(closePopup);
  TapRoom(Tower()->RoomAt(0, 1));
  EXPECT_EQ(Tower()->heroCell, std::make_pair(0, 0)) << "a tap while paused is ignored";
  closePopup();
  EXPECT_TRUE(Tower()->inputOn);
}

// One result per opening or retry: once a game reported, a resume does not restart it and a
// further report (a late solve, a second event) is ignored.
TEST_F(MiniGamePanelTest, TheFirstResultOfAPlayIsFinal) {
  MakePanel();
  Open(kPipes);
  ASSERT_TRUE(WaitPipesRunning());
  // Every tap the bot needs but the last, then the last turn still under way when time runs out.
  MiniGame4Element* last = nullptr;
  // The limit of 200 taps ends the loop if the board never comes down to one missing tap; last
  // then stays null and the check after the loop fails.
  for (int taps = 0; taps < 200; ++taps) {
    MiniGame4Board board = Pipes()->Shape();
    const auto turns = board.SolvingTurns();
    ASSERT_TRUE(turns.has_value());
    int needed = 0;
    // Each entry's second value is the number of taps one tile still needs. Tiles that need 2 and
    // 1 give 3, and the loop goes on until the sum is 1.
    for (const auto& t : *turns) needed += t.second;
    MiniGame4Element* tile = Pipes()->NextSolvingTap();
    ASSERT_NE(tile, nullptr);
    // The final tap is kept back, because making it here would win the game before the time runs
    // out.
    if (needed == 1) {
      last = tile;
      break;
    }
    tile->OnClick();
    // A turn has to finish before the next plan is made, since the plan is worked out afresh from
    // the board's current shape.
    StepUntil([this] { return !Pipes()->rotating; }, 2.0f);
    Step(1);
    ASSERT_TRUE(Pipes()->running) << "no tap before the last solves it";
  }
  ASSERT_NE(last, nullptr);
  // Shortens the countdown by hand, so the loss falls within the last tile's turn.
  Pipes()->timeLeft = 0.1f;
  last->OnClick();
  ASSERT_TRUE(StepUntil([this] { return ReviveShown(); }, 1.0f));
  StepSeconds(MiniGame4Element::RotationTime + 0.1f);
  EXPECT_GE(Pipes()->FindOutletColumn(), 0) << "the late turn solved the board";
  // Longer than the rain of a real win, so a win popup started by the late turn would have had
  // time to appear.
  StepSeconds(MiniGame4Manager::RainLength + 1.0f);
  EXPECT_FALSE(WinShown()) << "a solve after the loss does not count";
  EXPECT_TRUE(ReviveShown());

  // A resume (the pause popup closing) after the result leaves the countdown stopped.
  const float left = Pipes()->timeLeft;
  Panel()->OnClickPause();
  StepSeconds(1.0f);
  EXPECT_FALSE(Pipes()->running);
  EXPECT_FLOAT_EQ(Pipes()->timeLeft, left);

  // A second report of the same play changes nothing; neither does the skip.
  Pipes()->Won.Raise();
  // Raised by hand, these events reach the panel with a win and a loss after the result is already
  // settled.
  Pipes()->Failed.Raise();
  Panel()->OnClickSkip();
  EXPECT_FALSE(WinShown());
  EXPECT_FALSE(SkipShown());
  EXPECT_TRUE(ReviveShown());
  // Neither continuation has run, because the revive offer is still waiting for its answer.
  EXPECT_EQ(wins + fails, 0);
}

TEST_F(MiniGamePanelTest, ASecondOpeningStartsWithNoRetriesAndNoPanelOfTheFirst) {
  MakePanel();
  Open(kTower);
  ASSERT_TRUE(WaitTowerReady());
  TapRoom(Tower()->RoomAt(1, 0));
  Retry(Sdk::ShowOutcome::WatchedToEnd);
  ASSERT_EQ(Panel()->retryCount, 1);
  ASSERT_TRUE(WaitTowerReady());
  // Lost again after the retry, so the first opening leaves both a retry count of 1 and a revive
  // popup that the next one must not inherit.
  TapRoom(Tower()->RoomAt(1, 0));
  ASSERT_TRUE(ReviveShown());
  Panel()->OnClickReviveClose();
  StepSeconds(MiniGamePanel::SlideTime + 0.1f);
  ASSERT_EQ(fails, 1);

  // The same panel object is opened again with the other type of game, so the counter, the popups
  // and the visible inner game must all be reset.
  Open(kPipes);
  EXPECT_EQ(Panel()->retryCount, 0);
  EXPECT_FALSE(ReviveShown());
  EXPECT_FALSE(WinShown());
  EXPECT_FALSE(SkipShown());
  EXPECT_FALSE(Shown(Tower()->transform()));
  EXPECT_TRUE(Shown(Pipes()->transform()));
  ASSERT_TRUE(WaitPipesRunning());
}
