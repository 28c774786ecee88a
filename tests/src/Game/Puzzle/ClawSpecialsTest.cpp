// The special events a caught special item starts: what each does to the board and pays, how
// each ends the turn, the first special of a player, and special rows that cannot be used.
#include <set>
#include <string>

#include "ClawBoardFixture.h"

namespace {

// Most cases write a special table, settle one caught special through CatchSpecial and step until
// roundDone. The table has to be in place before CatchSpecial, because that call also builds the
// board.
class ClawSpecialsTest : public ClawBoardFixture {
 protected:
  void UseSpecials(const std::string& rows) { UseTable("Special", R"({"Data": [)" + rows + "]}"); }
  void UseOnlySpecial(const std::string& type, int param) {
    // As the only row with a weight, it is certain to be drawn, so the case picks its event
    // without depending on the seed.
    UseSpecials(R"({"Id": 1, "Type": ")" + type + R"(", "Param": )" + std::to_string(param) + R"(, "Weight": 10})");
  }
  // A board with its round started, then a settle of one caught special item.
  void CatchSpecial() {
    MakeBoard();
    Board()->SetupNewBoard();
    Settle();
    StartRoundAndWait();
    // Taken after the round's start, which may add gems of its own, so the later difference holds
    // only what the event added.
    gemsBefore = GemsSaved();
    Board()->SettleCollections({{ClawCollection::Type::Special, 1}});
  }
  std::int32_t GemsSaved() const { return Rest(1) + Rest(2) + Rest(3); }
  // The saved counts of balls and gems (the special the cases settle never lay on the board).
  std::int32_t BallsAndGemsSaved() const { return Rest(0) + GemsSaved(); }
  std::int32_t BallsAndGemsOnBoard() {
    // Specials lying on the board are left out because the saved sum beside it covers only
    // templates 0 to 3.
    return static_cast<std::int32_t>(Board()->collections().size()) - Board()->CountOnBoard(ClawCollection::Type::Special);
  }
  // Steps `seconds`, noting every item that appears under a feast point: how many each point
  // held in all, and their types in the order they appeared.
  void WatchFeast(float seconds) {
    // Only the counts per point are reset; `seen` and `order` keep growing, so a second call in
    // one test would continue the earlier lists.
    perPoint.assign(Board()->feastStartPosList.size(), 0);
    // Counts in frames at 60 a second, so 3 seconds are 180 looks. Looking every frame matters
    // because items leave their point again as they fly off.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      for (std::size_t p = 0; p < Board()->feastStartPosList.size(); ++p) {
        const Engine::Transform* point = Board()->feastStartPosList[p].Get();
        for (std::size_t i = 0; i < point->childCount(); ++i) {
          const Engine::GameObject* item = point->GetChild(i)->gameObject();
          const Engine::ObjectId id = item->GetInstanceId();
          // Index and generation are packed into one key, index in the upper half, so an object
          // that reuses a freed index still counts as new. An item seen in an earlier frame fails
          // the insert and is skipped.
          if (!seen.insert((std::uint64_t{id.index} << 32) | id.generation).second) continue;
          ++perPoint[p];
          order.push_back(item->GetComponent<ClawCollection>()->type);
        }
      }
      Step(1);
    }
  }

  std::int32_t gemsBefore = 0;
  std::set<std::uint64_t> seen;
  std::vector<int> perPoint;
  std::vector<ClawCollection::Type> order;
};

TEST_F(ClawSpecialsTest, FeastsPayTheirOwnCountsAndEndTheTurnAfterFourSeconds) {
  // Param is counted per kind for Harvest, so 4 pays 4 of each gem, and in total for the other
  // two. GemFeast pays nothing: its 6 gems land on the board and in the saved counts instead.
  const struct {
    const char* type;
    int param;
    std::int32_t white, green, blue, red;
    int boardGems;  // gems the feast adds to the board
  } cases[] = {{"Harvest", 4, 0, 4, 4, 4, 0}, {"BallFeast", 7, 7, 0, 0, 0, 0}, {"GemFeast", 6, 0, 0, 0, 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TearDown();
    SetUp();
    UseOnlySpecial(c.type, c.param);
    CatchSpecial();
    EXPECT_EQ(Held(BuffCurrency::Special), 1) << "the special item itself pays one Special";
    // Just short of the four seconds, to show that the turn is still open and the payout comes
    // with its end.
    StepSeconds(3.9f);
    EXPECT_FALSE(roundDone);
    EXPECT_EQ(Held(BuffCurrency::White) + Held(BuffCurrency::Green), 0) << "nothing is paid before the end";
    ASSERT_TRUE(StepUntil([this] { return roundDone; }, 1.5f));
    EXPECT_EQ(Held(BuffCurrency::White), c.white);
    EXPECT_EQ(Held(BuffCurrency::Green), c.green);
    EXPECT_EQ(Held(BuffCurrency::Blue), c.blue);
    EXPECT_EQ(Held(BuffCurrency::Red), c.red);
    EXPECT_EQ(GemsSaved() - gemsBefore, c.boardGems);
    // Flown items never join the board: its list matches its counts.
    EXPECT_EQ(BallsAndGemsSaved(), BallsAndGemsOnBoard());
  }
}

TEST_F(ClawSpecialsTest, FlownInItemsAreSharedOutOverTheFeastPoints) {
  // 7 balls over the board's 3 points: 3, 3 and 1.
  UseOnlySpecial("BallFeast", 7);
  CatchSpecial();
  ASSERT_EQ(Board()->feastStartPosList.size(), 3u);
  WatchFeast(3.0f);
  // The points are filled in turn up to a share of 7 / 3 rounded up, so the last one takes the
  // remainder; dealing one by one would give 3, 2, 2.
  EXPECT_EQ(perPoint, (std::vector<int>{3, 3, 1}));
  for (const auto& point : Board()->feastStartPosList) EXPECT_EQ(point->childCount(), 0u) << "each flew to the counter";
  EXPECT_EQ(Board()->collectionFlyTrans->childCount(), 0u);
}

TEST_F(ClawSpecialsTest, HarvestCyclesTheThreeGems) {
  UseOnlySpecial("Harvest", 2);
  CatchSpecial();
  WatchFeast(2.0f);
  using T = ClawCollection::Type;
  // Param 2 means two of each gem, six items in all, appearing in rotation and not in blocks of
  // one kind.
  EXPECT_EQ(order, (std::vector<T>{T::Gem1, T::Gem2, T::Gem3, T::Gem1, T::Gem2, T::Gem3}));
  EXPECT_EQ(perPoint, (std::vector<int>{2, 2, 2}));
}

TEST_F(ClawSpecialsTest, AJackpotPaysTheWholeBoardAndLeavesAFreshOne) {
  UseOnlySpecial("Jackpot", 0);
  CatchSpecial();
  // Counted before the event starts clearing the board. The bound below makes sure the payout is
  // tested on a well-filled board.
  const auto onBoard = static_cast<std::int32_t>(Board()->collections().size());
  ASSERT_GT(onBoard, 10);
  StepSeconds(3.2f);
  EXPECT_TRUE(Board()->jackpotActive());
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 16.0f));
  EXPECT_FALSE(Board()->jackpotActive());
  // The extra one is the Special paid for the caught item, which never lay on this board.
  EXPECT_EQ(HeldTotal(), onBoard + 1) << "every item once, and the caught special";
  // The fresh board is rows 1 and currentWave + 1, and the saved counts are its content.
  std::int32_t saved = 0;
  for (std::int32_t i = 0; i < 5; ++i) {
    saved += Rest(i);
    EXPECT_EQ(BoardCountByTemplate(i), Rest(i)) << "template " << i;
  }
  EXPECT_GT(saved, 10);
  EXPECT_EQ(saved, static_cast<std::int32_t>(Board()->collections().size())) << "the jackpot cleared the saved counts";
}

TEST_F(ClawSpecialsTest, ExtraClawGivesOneMoreDropInsteadOfEndingTheTurn) {
  UseOnlySpecial("ExtraClaw", 0);
  CatchSpecial();
  // The claw becoming ready again is the event's whole effect; the turn ends only after the
  // additional drop has been played.
  ASSERT_TRUE(StepUntil([this] { return Board()->clawReady(); }, 5.0f));
  EXPECT_FALSE(roundDone);
  Drop(2.5f, 0.05f);
  ASSERT_TRUE(WaitForTurnEnd());
  EXPECT_TRUE(roundDone);
}

TEST_F(ClawSpecialsTest, ExtraBuffWaitsForTheChoiceThenEndsTheTurn) {
  UseOnlySpecial("ExtraBuff", 0);
  std::function<void()> taken;
  CatchSpecial();
  // Can be set after the catch because the event asks for the choice some time later. The handler
  // keeps `done`, so the test decides when the choice is closed.
  Game()->specialRogueChoiceHandler = [&taken](std::function<void()> done) { taken = std::move(done); };
  ASSERT_TRUE(StepUntil([&taken] { return static_cast<bool>(taken); }, 2.0f));
  StepSeconds(3.0f);
  EXPECT_FALSE(roundDone) << "the choice is still open";
  taken();
  // Calling `done` only lets the turn go on; its end follows in a later step, so the choice
  // screen's own code can finish first.
  EXPECT_FALSE(roundDone) << "never inside the choice's own call";
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 1.5f));
}

TEST_F(ClawSpecialsTest, WithoutAChoiceScreenExtraBuffGoesOnByItself) {
  UseOnlySpecial("ExtraBuff", 0);
  // No handler is set here, so nothing would ever call `done`; the event has to end the turn
  // itself.
  CatchSpecial();
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 4.0f));
}

TEST_F(ClawSpecialsTest, AllSpecialsRegisterUnderTheGameSpeedAndAPauseHoldsThem) {
  UseOnlySpecial("BallFeast", 3);
  CatchSpecial();
  Game()->gameSpeed = 0.0f;
  Game()->ApplyGameSpeed();
  // Twice the feast's normal four seconds, so an event still running on real time would have
  // finished and paid by now.
  StepSeconds(8.0f);
  EXPECT_FALSE(roundDone);
  EXPECT_EQ(Held(BuffCurrency::White), 0);
  Game()->gameSpeed = 3.0f;
  Game()->ApplyGameSpeed();
  // At speed 3 the four seconds shrink to about 1.3, well inside this limit, while at speed 1 they
  // would not fit.
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 2.5f)) << "three times as fast";
  EXPECT_EQ(Held(BuffCurrency::White), 3);
}

TEST_F(ClawSpecialsTest, APlayersFirstSpecialIsRowOneWhateverTheWeights) {
  // Row 1 has weight 0 and could not win a weighted draw, so a white payout proves that the first
  // special bypasses the weights.
  UseSpecials(R"({"Id": 1, "Type": "BallFeast", "Param": 2, "Weight": 0},
                 {"Id": 2, "Type": "GemFeast", "Param": 2, "Weight": 100})");
  // Step 1 marks the first special as still to come; catching it moves the step to 2, after which
  // the weights decide.
  InGameManager::Instance()->SetSpecialTutorialStep(1);
  CatchSpecial();
  EXPECT_EQ(InGameManager::Instance()->GetSpecialTutorialStep(), 2);
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 5.0f));
  EXPECT_EQ(Held(BuffCurrency::White), 2) << "row 1's ball feast";
}

TEST_F(ClawSpecialsTest, UnusableSpecialRowsStartNothingAndTheTurnEndsAsUsual) {
  const struct {
    const char* rows;
    std::int32_t tutorialStep;
  } cases[] = {
      {R"({"Id": 1, "Type": "BallFeast", "Param": 2, "Weight": 0})", 2},    // nothing to draw
      {R"({"Id": 1, "Type": "BallFeast", "Param": -5, "Weight": 10})", 2},  // a negative amount
      {R"({"Id": 2, "Type": "BallFeast", "Param": 2, "Weight": 10})", 1},   // no first special's row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    TearDown();
    SetUp();
    UseSpecials(c.rows);
    // Step 2 makes the first two cases use the weighted draw; step 1 makes the third look for row
    // 1, which its table lacks.
    InGameManager::Instance()->SetSpecialTutorialStep(c.tutorialStep);
    CatchSpecial();
    ASSERT_TRUE(StepUntil([this] { return roundDone; }, 6.0f));
    EXPECT_EQ(Held(BuffCurrency::White), 0);
    // The caught item still pays its own Special even though no event could start.
    EXPECT_EQ(Held(BuffCurrency::Special), 1);
  }
}

}  // namespace
