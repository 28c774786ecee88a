// The claw board's rules around the physics: spawning from the tables, the special rows, the
// rebuilt board, the payout of a settle with its buffs, the extra drops, and rows that are
// missing or malformed.
#include <algorithm>
#include <cmath>

#include "ClawBoardFixture.h"
#include "Game/Rogue/BuffType.h"

namespace {

// Each case builds its own small spawn table and then reads back three things that should agree:
// the objects on the board, the saved counts per template, and the snapshot's state. The helpers
// reach straight into the snapshot's optional fields, creating them when needed, so a case can set
// them before the board has.
class ClawBoardRulesTest : public ClawBoardFixture {
 protected:
  // An unset list is created empty, so a case that expects no special rows passes whether the
  // board stored an empty list or none. The reference points into the current snapshot and should
  // be fetched again after the fixture is torn down.
  std::vector<std::int32_t>& SpecialRows() {
    if (!Snapshot().specialCollectionWaveList) Snapshot().specialCollectionWaveList.emplace();
    return *Snapshot().specialCollectionWaveList;
  }
  // Overwrites the stored value and does not add to it: calling it twice with 1 leaves 1, not 2.
  void SetBuff(BuffType type, float value) {
    if (!Snapshot().BuffStats) Snapshot().BuffStats.emplace();
    (*Snapshot().BuffStats)[type] = value;
  }
  // True for any stored entry, even one whose value is 0. A missing table and a missing entry both
  // give false.
  bool HasBuff(BuffType type) const { return Snapshot().BuffStats && Snapshot().BuffStats->Find(type) != nullptr; }
  // Takes the row objects already joined by commas and adds only the surrounding Data array. The
  // cases call it before MakeBoard, so the board finds these rows when it spawns.
  void UseRows(const std::string& rows) { UseTable("RpgClawBall", R"({"Data": [)" + rows + "]}"); }
  static constexpr std::int32_t Special = 4;
};

TEST_F(ClawBoardRulesTest, ANewBoardSpawnsTheFirstRowAndCountsItByTemplate) {
  // Equal ends fix both counts, so nothing here depends on the seed: 4 balls and 3 gems make the 7
  // items checked below. Weight i belongs to template i + 1, so [0, 1, 0] sends every gem to
  // template 2.
  UseRows(R"({"Id": 1, "BallNum": [4, 4], "GemNum": [3, 3], "GemWeight": [0, 1, 0]})");
  MakeBoard();
  Board()->SetupNewBoard();
  EXPECT_EQ(Snapshot().startBallCount, 4);
  EXPECT_EQ(Rest(0), 4);
  EXPECT_EQ(Rest(2), 3) << "all gems of the only weighted kind";
  EXPECT_EQ(Rest(1) + Rest(3), 0);
  EXPECT_EQ(Board()->collections().size(), 7u);
  EXPECT_FLOAT_EQ(Snapshot().clawScale, 1.0f);
  EXPECT_EQ(Snapshot().puzzleState, PuzzleState::Loading);
}

TEST_F(ClawBoardRulesTest, ABallRangeDrawsEveryCountOfItsRangeWithEqualChance) {
  // With a gem range of 0 to 0, the growth of the board's list is the ball count alone.
  UseRows(R"({"Id": 1, "BallNum": [2, 5], "GemNum": [0, 0], "GemWeight": [1, 1, 1]},
             {"Id": 2, "BallNum": [2, 5], "GemNum": [0, 0], "GemWeight": [1, 1, 1]})");
  MakeBoard();
  // Indexed by the drawn count itself, hence six slots for counts up to 5. The two ASSERTs below
  // keep a count outside the range from writing past the array.
  int seen[6] = {};
  for (int i = 0; i < 400; ++i) {
    // The board is never cleared between draws, so each draw is measured as the difference in list
    // size.
    const auto before = Board()->collections().size();
    Board()->SpawnWaveCollections(2, false);
    const auto n = Board()->collections().size() - before;
    ASSERT_GE(n, 2u);
    ASSERT_LE(n, 5u);
    ++seen[n];
  }
  // 400 draws over 4 possible counts average 100 each with a deviation of about 9, so the bound of
  // 60 lies over four deviations lower. It catches an end of the range that is left out without
  // failing on ordinary chance.
  for (int n = 2; n <= 5; ++n) EXPECT_GT(seen[n], 60) << n << " balls";
}

TEST_F(ClawBoardRulesTest, SpecialRowsFollowTheChapterAndTheSpecialTutorial) {
  // Chapter 1 gets no special rows, the later chapters get two different ones between 2 and 13.
  // Row 2 must be among them while the special tutorial is at step 0; for step 2 the case makes no
  // claim about row 2.
  const struct {
    std::int64_t chapter;
    std::int32_t tutorialStep;
    bool rows;
    bool holdsTwo;
  } cases[] = {{1, 0, false, false}, {2, 0, true, true}, {5, 0, true, true}, {2, 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", step " + std::to_string(c.tutorialStep));
    TearDown();
    // Every case needs its own engine and snapshot, so the fixture is cycled by hand; the
    // framework's own SetUp and TearDown still pair with the first and last of these. Chapter and
    // step must be written after this and before SetupNewBoard, which draws the rows from them.
    SetUp();
    Snapshot().chapterId = c.chapter;
    InGameManager::Instance()->SetSpecialTutorialStep(c.tutorialStep);
    MakeBoard();
    Board()->SetupNewBoard();
    const auto& rows = SpecialRows();
    if (!c.rows) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0], rows[1]);
    for (std::int32_t id : rows) {
      EXPECT_GE(id, 2);
      EXPECT_LE(id, 13);
    }
    if (c.holdsTwo) {
      EXPECT_NE(std::find(rows.begin(), rows.end(), 2), rows.end());
    }
  }
}

TEST_F(ClawBoardRulesTest, ASpecialWaitsForTheNextFreeRowWhileOneLiesOnTheBoard) {
  MakeBoard();
  // The list goes {2, 3}, then {3} once row 2 has placed its special, then {4}: row 3 finds that
  // special still lying there and passes its turn on to the next row.
  SpecialRows() = {2, 3};
  Board()->SpawnWaveCollections(2, true);
  EXPECT_EQ(Rest(Special), 1);
  EXPECT_TRUE(Board()->specialSpawned());
  Board()->SpawnWaveCollections(3, true);
  EXPECT_EQ(Rest(Special), 1) << "never two specials on the board";
  EXPECT_EQ(SpecialRows(), (std::vector<std::int32_t>{4}));
  // Special placement off (the jackpot's respawn) leaves the list alone.
  Board()->SpawnWaveCollections(4, false);
  EXPECT_EQ(SpecialRows(), (std::vector<std::int32_t>{4}));
}

TEST_F(ClawBoardRulesTest, ARoundRefillsTheCaughtBallsAndAddsTheNextRowOnce) {
  // There is no row 2 because a round at wave n adds row n + 1, so the round at wave 2 below asks
  // for row 3.
  UseRows(R"({"Id": 1, "BallNum": [10, 10], "GemNum": [0, 0], "GemWeight": [1, 1, 1]},
             {"Id": 3, "BallNum": [1, 1], "GemNum": [2, 2], "GemWeight": [1, 0, 0]})");
  MakeBoard();
  Board()->SetupNewBoard();
  // Two balls caught and settled.
  Board()->SettleCollections({{ClawCollection::Type::Ball, 2}});
  for (int i = 0; i < 2; ++i) {
    // The settle lowers only the saved counts and leaves the objects lying, so the case removes
    // them itself. Row 1 has balls and no gems, so the first two entries are balls.
    auto* ball = Board()->collections()[static_cast<std::size_t>(i)].Get();
    Engine::Object::Destroy(ball->gameObject());
  }
  StepSeconds(1.5f);  // the settle's turn comes to its end
  // The refill is the gap between the starting 10 balls and those still on the board, so this must
  // be 8 for the next numbers to hold: 8 + 2 refilled + 1 from row 3 = 11.
  ASSERT_EQ(Board()->CountOnBoard(ClawCollection::Type::Ball), 8);
  StartRoundAndWait(2);
  EXPECT_EQ(Board()->CountOnBoard(ClawCollection::Type::Ball), 11) << "2 refilled and 1 of row 3";
  EXPECT_EQ(Rest(0), 11);
  EXPECT_EQ(Rest(1), 2);
  EXPECT_FALSE(Snapshot().isExtraClaw);
  EXPECT_EQ(Snapshot().puzzleState, PuzzleState::Playing);
}

TEST_F(ClawBoardRulesTest, AResumedBoardIsRebuiltFromItsCountsAtNewPlacesAndAddsNothing) {
  MakeBoard();
  Board()->SetupNewBoard();
  Settle();
  const auto firstPositions = Positions();
  // A copy by value, since TearDown discards the snapshot it comes from. It serves both as the
  // state to restore and as the expected counts.
  auto saved = Snapshot();
  // Chosen for an exact root: the claw's drawn scale is the square root of the saved one, so 1.44
  // must come back as 1.2.
  saved.clawScale = 1.44f;
  // The app restarts: a fresh engine, the stored snapshot back.
  TearDown();
  SetUp();
  // Must follow SetUp, which starts a new snapshot, and come before RestoreBoard, which reads the
  // counts from it.
  Snapshot() = saved;
  // A seed of its own gives the rebuilt items other places, so the later comparison shows that
  // counts are restored and positions are not.
  RandomUtils::Seed(99);
  MakeBoard();
  Board()->RestoreBoard();
  for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(BoardCountByTemplate(i), Rest(i)) << "template " << i;
  EXPECT_EQ(*Snapshot().RestCollectionMap, *saved.RestCollectionMap) << "a rebuilt board counts nothing twice";
  EXPECT_NEAR(TheClaw()->transform()->localScale().x, 1.2f, 1e-5f);
  Settle();
  EXPECT_NE(Positions(), firstPositions);
  StartRoundAndWait(3, true);
  EXPECT_EQ(*Snapshot().RestCollectionMap, *saved.RestCollectionMap) << "a resumed round spawns no row";
}

TEST_F(ClawBoardRulesTest, AClawScaleBuffGrowsTheClawByTheSquareRootAndItsColliders) {
  // An empty first row leaves no items that could touch the grab area by accident.
  UseRows(R"({"Id": 1, "BallNum": [0, 0], "GemNum": [0, 0], "GemWeight": [1, 1, 1]})");
  MakeBoard();
  Board()->SetupNewBoard();
  Board()->AddClawScale(0.2f);
  EXPECT_NEAR(TheClaw()->transform()->localScale().x, std::sqrt(1.2f), 1e-5f);
  // Scale changes add up before the root is taken, so this returns the claw to 1 and the 0.44
  // added later gives 1.44, drawn as 1.2.
  Board()->AddClawScale(-0.2f);
  // A ball floating just below the grab area's edge (half height 0.35, ball radius 0.28).
  Board()->SetClawCollidersEnabled(true);
  // The fingers would push it away as they grow; only the grab area is looked at.
  for (const auto& finger : TheClaw()->fingers) finger->GetComponent<Engine::Collider2D>()->SetEnabled(false);
  Engine::Collider2D* grab = TheClaw()->clawTrigger.Get();
  ClawCollection* ball = Board()->SpawnCollection(0, false);
  // Without gravity the ball keeps its place, so a later contact can come only from the claw's
  // growth.
  ball->rb->SetGravityScale(0.0f);
  const Engine::Vector3 at = grab->transform()->position();
  // The ball's centre sits 0.66 below the grab area's, leaving a gap of 0.03. At scale 1.2 the
  // half height becomes 0.42, and 0.42 + 0.28 = 0.70 reaches past 0.66, so the two overlap.
  ball->transform()->SetPosition({at.x, at.y - 0.35f - 0.28f - 0.03f, at.z});
  // Contacts are found by the physics step, so a few steps must pass before IsTouching is asked,
  // here and after the growth.
  Step(3);
  EXPECT_FALSE(grab->IsTouching(*ball->col));
  Board()->AddClawScale(0.44f);
  EXPECT_NEAR(TheClaw()->transform()->localScale().y, 1.2f, 1e-5f);
  Step(3);
  EXPECT_TRUE(grab->IsTouching(*ball->col)) << "the grab area's fixture grew with the claw";
}

// What a settle pays, by the catch and the buffs.
TEST_F(ClawBoardRulesTest, ASettlePaysTheCatchByCurrencyAndClawMoreDoublesItOnce) {
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  SetBuff(BuffType::ClawMore, 2.0f);  // taken twice: still one doubling
  // Read after the round has started, since the start may add balls to the saved count.
  const std::int32_t balls = Rest(0);
  Board()->SettleCollections({{ClawCollection::Type::Ball, 3},
                              {ClawCollection::Type::Gem1, 1},
                              {ClawCollection::Type::Gem2, 2},
                              {ClawCollection::Type::Gem3, 1}});
  EXPECT_EQ(Held(BuffCurrency::White), 6);
  EXPECT_EQ(Held(BuffCurrency::Green), 2);
  EXPECT_EQ(Held(BuffCurrency::Blue), 4);
  EXPECT_EQ(Held(BuffCurrency::Red), 2);
  EXPECT_EQ(Rest(0), balls - 3) << "the board counts what was caught, not what was paid";
  EXPECT_FALSE(HasBuff(BuffType::ClawMore));
  // The first settle's turn has to finish before another begins. The second then pays a plain 1,
  // taking white from 6 to 7, which shows the doubling was used up.
  ASSERT_TRUE(StepUntil([this] { return roundDone; }, 3.0f));
  Board()->SettleCollections({{ClawCollection::Type::Ball, 1}});
  EXPECT_EQ(Held(BuffCurrency::White), 7);
}

TEST_F(ClawBoardRulesTest, TheClawCatchGoesToItsCurrencies) {
  MakeBoard();
  const struct {
    ClawCollection::Type type;
    BuffCurrency currency;
  } cases[] = {{ClawCollection::Type::Ball, BuffCurrency::White},
               {ClawCollection::Type::Gem1, BuffCurrency::Green},
               {ClawCollection::Type::Gem2, BuffCurrency::Blue},
               {ClawCollection::Type::Gem3, BuffCurrency::Red},
               {ClawCollection::Type::Special, BuffCurrency::Special}};
  for (const auto& c : cases) {
    const std::int32_t before = Held(c.currency);
    // Goes to the game directly, without a settle, so only the mapping from item type to currency
    // is tested and the board's counts play no part.
    Game()->CollectClawItems({{c.type, 3}});
    EXPECT_EQ(Held(c.currency), before + 3) << static_cast<int>(c.type);
    // The pointer difference is the case's index, so the total must read 3, 6, 9, 12, 15. A payout
    // that also reached a second currency would break it.
    EXPECT_EQ(HeldTotal(), 3 * (&c - cases + 1));
  }
}

TEST_F(ClawBoardRulesTest, ExtraDropsComeFromClawAgainThenTheEquipmentAndEndTheRoundAfter) {
  MakeBoard();
  Board()->SetupNewBoard();
  // A chance of 1 makes the equipment's extra drop certain, yet it is granted once in the round,
  // or the loop below would run on to its limit.
  Board()->extraPuzzleChance = [] { return std::optional<float>(1.0f); };
  // The value 3 still buys a single extra drop, which is why the total is 3 and not 5.
  SetBuff(BuffType::ClawAgain, 3.0f);
  StartRoundAndWait();
  int drops = 0;
  // The limit of 5 ends the loop if extra drops kept coming. WaitForTurnEnd also returns when
  // another drop is granted, so each pass first checks that the claw is ready again.
  while (!roundDone && drops < 5) {
    ASSERT_TRUE(Board()->clawReady());
    Drop(2.5f, 0.1f);
    ++drops;
    ASSERT_TRUE(WaitForTurnEnd(15.0f));
  }
  EXPECT_EQ(drops, 3) << "the round's drop, ClawAgain's, then the equipment's";
  EXPECT_FALSE(HasBuff(BuffType::ClawAgain));
  EXPECT_TRUE(Snapshot().isExtraClaw);
  EXPECT_EQ(Snapshot().puzzleState, PuzzleState::Complete);
  EXPECT_EQ(readyCalls, 1) << "only the round's arrival saves the snapshot";
}

TEST_F(ClawBoardRulesTest, MissingOrMalformedSpawnRowsSpawnNothing) {
  // In order: a range with one number, a range whose ends are reversed, a negative weight, weights
  // that sum to zero, and a negative lower end.
  UseRows(R"({"Id": 1, "BallNum": [5], "GemNum": [1, 1], "GemWeight": [1, 1, 1]},
             {"Id": 2, "BallNum": [4, 2], "GemNum": [1, 1], "GemWeight": [1, 1, 1]},
             {"Id": 3, "BallNum": [1, 1], "GemNum": [2, 2], "GemWeight": [-1, 5, 0]},
             {"Id": 4, "BallNum": [1, 1], "GemNum": [2, 2], "GemWeight": [0, 0, 0]},
             {"Id": 5, "BallNum": [-2, 1], "GemNum": [0, 0], "GemWeight": [1, 1, 1]})");
  MakeBoard();
  Board()->SetupNewBoard();
  EXPECT_TRUE(Board()->collections().empty()) << "row 1 has no ball range";
  EXPECT_EQ(Snapshot().startBallCount, 0);
  // A bad ball range cancels the whole row, gems included, as row 2 shows with its valid gem
  // range. Bad weights cost only the gems, so rows 3 and 4 still give their one ball. Row 42 is
  // not in the table.
  const struct {
    std::int32_t row;
    std::size_t items;
  } cases[] = {{2, 0}, {3, 1}, {4, 1}, {5, 0}, {42, 0}};
  for (const auto& c : cases) {
    const auto before = Board()->collections().size();
    Board()->SpawnWaveCollections(c.row, true);
    EXPECT_EQ(Board()->collections().size() - before, c.items) << "row " << c.row;
  }
  // A round at a wave without a row still comes to its end.
  StartRoundAndWait(41);
  Drop(0.0f, 0.1f);
  EXPECT_TRUE(WaitForTurnEnd());
  EXPECT_TRUE(roundDone);
}

}  // namespace
