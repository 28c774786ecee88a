/*
 * Checks how the battle pass turns the clock, stored experience and purchases into periods, levels
 * and rewards. Tests set the clock, swap in small JSON tables or write straight to the player
 * record, then call the singleton manager and compare its answers with the record. Table swaps
 * come before a test's first call on the manager, because the timeline of periods is built once
 * while the clock is read on each query. Parameterized suites cover the period and level
 * arithmetic; plain tests cover purchases, claims, overflow boxes and the reward badge, which
 * share the claim flags kept per period.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "ProgressionFixture.h"
#include "Runtime/DateTime.h"

namespace {

Engine::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return Engine::DateTime(year, month, day, hour, minute, second, Engine::DateTimeKind::Utc);
}
// Gives the last instant that still lies before t, so a case can probe both sides of a period
// boundary with no gap between them.
Engine::DateTime TickBefore(const Engine::DateTime& t) { return Engine::DateTime(t.Ticks() - 1, Engine::DateTimeKind::Utc); }

struct PeriodCase {
  // Becomes part of the test's full name through the suite's generator, so it must be unique
  // within its list and hold only letters and digits.
  const char* name;
  Engine::DateTime now;
  // The expected period id, which is not a position in the timeline.
  std::int64_t period;
};
// Test lists show the case by its name.
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

// ---------------------------------------------------------------------------------------------
// The data set's periods: one a month from January 2026 (ids 1 to 37).

class CurrentPeriodTest : public ProgressionFixture, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(CurrentPeriodTest, IsThePeriodWhoseWindowHoldsTheClock) {
  SetNow(GetParam().now);
  EXPECT_EQ(BattlePassManager::Instance()->GetCurrentPeriod(), GetParam().period);
}

// A start belongs to the period it opens: 1 February at 00:00 is already period 2, while one tick
// earlier is still period 1. The two ends have no outer limit: a clock before the first start
// gives the first period rather than 0, and the last period runs on for good.
const PeriodCase kDataSetCases[] = {
    {"LongBeforeTheFirstStart", Utc(2024, 3, 4, 12), 1},
    {"FirstStart", Utc(2026, 1, 1), 1},
    {"LastTickOfTheFirst", TickBefore(Utc(2026, 2, 1)), 1},
    {"SecondStartIsInclusive", Utc(2026, 2, 1), 2},
    {"MidYear", Utc(2026, 7, 15, 18, 30), 7},
    {"LastStart", Utc(2029, 1, 1), 37},
    {"TheLastNeverEnds", Utc(2999, 12, 31, 23, 59, 59), 37},
};

INSTANTIATE_TEST_SUITE_P(DataSet, CurrentPeriodTest, ::testing::ValuesIn(kDataSetCases),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A table listed out of time order, with ids that are in neither order: the timeline follows the
// starts, not the rows or the ids.

class UnorderedPeriodsTest : public CurrentPeriodTest {
 protected:
  // By start time the rows run 9 (10 January), 5 (9 February), 2 (1 March). Sorting by id would
  // give 2, 5, 9 and the listed order 5, 9, 2, so either mistake makes cases fail.
  void SetUp() override {
    CurrentPeriodTest::SetUp();
    UseTable("BattlePass", R"({"Data": [
      {"Id": 5, "StartTime": "2026-02-09T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202},
      {"Id": 9, "StartTime": "2026-01-10T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202},
      {"Id": 2, "StartTime": "2026-03-01T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202}
    ]})");
  }
};

// TEST_P registers a test for the fixture it names only, so the check inherited from
// CurrentPeriodTest does not run against this table and has to be stated again here.
TEST_P(UnorderedPeriodsTest, FollowTheirStarts) {
  SetNow(GetParam().now);
  EXPECT_EQ(BattlePassManager::Instance()->GetCurrentPeriod(), GetParam().period);
}

const PeriodCase kUnorderedCases[] = {
    {"BeforeTheEarliestStart", Utc(2026, 1, 5), 9},
    {"EarliestStart", Utc(2026, 1, 10), 9},
    {"DayBeforeTheNext", Utc(2026, 2, 8, 23, 59, 59), 9},
    {"NextStart", Utc(2026, 2, 9), 5},
    {"LastTickBeforeTheLatest", TickBefore(Utc(2026, 3, 1)), 5},
    {"LatestStart", Utc(2026, 3, 1), 2},
    {"FarFuture", Utc(2090, 1, 1), 2},
};

INSTANTIATE_TEST_SUITE_P(Table, UnorderedPeriodsTest, ::testing::ValuesIn(kUnorderedCases),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) { return std::string(info.param.name); });

class BattlePassManagerTest : public ProgressionFixture {
 protected:
  // Returns -999 when the period has no entry, which keeps "nothing stored" apart from a stored 0.
  std::int32_t Exp(std::int64_t period) {
    const std::int32_t* exp = Record().BattlePassPeriodExpMap().Find(period);
    return exp ? *exp : -999;
  }
};

// 0 is the answer for an empty timeline, so it must stay free as a period id.
TEST_F(BattlePassManagerTest, NoPeriodsMeansPeriodZero) {
  UseTable("BattlePass", R"({"Data": []})");
  EXPECT_EQ(BattlePassManager::Instance()->GetCurrentPeriod(), 0);
}

TEST_F(BattlePassManagerTest, TheCurrentPeriodMovesWithTheClock) {
  BattlePassManager* pass = BattlePassManager::Instance();
  SetNow(TickBefore(Utc(2026, 5, 1)));
  EXPECT_EQ(pass->GetCurrentPeriod(), 4);
  // One tick carries the clock from the last instant of April to 1 May 00:00, the inclusive start
  // of period 5.
  Clock().Advance(Engine::TimeSpan(1));
  EXPECT_EQ(pass->GetCurrentPeriod(), 5) << "the timeline is built once; the clock is read every time";
}

// ---------------------------------------------------------------------------------------------
// Pass experience.

TEST_F(BattlePassManagerTest, AddPassExpAddsToThatPeriodOnly) {
  BattlePassManager* pass = BattlePassManager::Instance();
  Record().BattlePassPeriodExpMap().Set(3, 40);

  pass->AddPassExp(3, 25);
  pass->AddPassExp(4, 10);  // absent reads 0
  pass->AddPassExp(4, 5);

  EXPECT_EQ(Exp(3), 65);
  EXPECT_EQ(Exp(4), 15);
  // Two entries, for periods 3 and 4, show that no other period was touched.
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Count(), 2u);
}

TEST_F(BattlePassManagerTest, AddPassExpToAPeriodWithoutARowChangesNothingAndIsReported) {
  BattlePassManager::Instance()->AddPassExp(999, 50);
  // 0 is what GetCurrentPeriod returns when there are no periods, so a grant made in that state
  // must be refused instead of creating an entry.
  BattlePassManager::Instance()->AddPassExp(0, 50);

  EXPECT_TRUE(Record().BattlePassPeriodExpMap().empty());
  EXPECT_TRUE(Reported("no pass period 999"));
  EXPECT_TRUE(Reported("no pass period 0"));
}

// The sum would pass the 32-bit maximum by 90. It must stop at the maximum, since a wrapped value
// would turn negative and cost the player all progress.
TEST_F(BattlePassManagerTest, AddPassExpStaysWithinTheRecordsRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Record().BattlePassPeriodExpMap().Set(2, kMax - 10);

  BattlePassManager::Instance()->AddPassExp(2, 100);

  EXPECT_EQ(Exp(2), kMax);
}

// ---------------------------------------------------------------------------------------------
// Levels and rewards, on two periods (day 10 and day 40 of 2026) of three levels and an overflow
// row each. Free gives 50 diamonds, Silver 100, Diamond 1000 gold; the overflow box one rare
// key per tier.

constexpr std::int64_t kFirst = 1;
constexpr std::int64_t kSecond = 2;
// Row ids in BattlePassReward for the first period, not level numbers: level 2 is row 12, and the
// overflow row 19 carries level -1.
constexpr std::int64_t kLevel1 = 11, kLevel2 = 12, kLevel3 = 13, kOverflow = 19;

class PassLevelTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    UseTable("BattlePass", R"({"Data": [
      {"Id": 1, "StartTime": "2026-01-10T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202},
      {"Id": 2, "StartTime": "2026-02-09T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202}
    ]})");
    // NeedEXP is the step from the level below, not a running total. Period 1 therefore reaches
    // levels 1, 2 and 3 at 0, 100 and 200, then gains one overflow level per further 50; period 2
    // reaches level 2 at 40, then one per 30. Rows are listed out of order so that the tests
    // depend on the manager's own ordering.
    UseTable("BattlePassReward", R"({"Data": [
      {"Id": 19, "BPPeriod": 1, "level": -1, "NeedEXP": 50, "PurchaseGem": 0, "FreeLoot": 3081, "SilverLoot": 3081, "DiamondLoot": 3081},
      {"Id": 11, "BPPeriod": 1, "level": 1, "NeedEXP": 0, "PurchaseGem": 0, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
      {"Id": 13, "BPPeriod": 1, "level": 3, "NeedEXP": 100, "PurchaseGem": 70, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
      {"Id": 12, "BPPeriod": 1, "level": 2, "NeedEXP": 100, "PurchaseGem": 60, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
      {"Id": 21, "BPPeriod": 2, "level": 1, "NeedEXP": 0, "PurchaseGem": 0, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
      {"Id": 22, "BPPeriod": 2, "level": 2, "NeedEXP": 40, "PurchaseGem": 60, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
      {"Id": 29, "BPPeriod": 2, "level": -1, "NeedEXP": 30, "PurchaseGem": 0, "FreeLoot": 3081, "SilverLoot": 3081, "DiamondLoot": 3081}
    ]})");
    // Falls inside period 1, which matters for CompletePurchase: it takes no period and books the
    // tier on the current one.
    SetNow(Utc(2026, 1, 20, 12));
  }
  static BattlePassManager& Pass() { return *BattlePassManager::Instance(); }
  // Overwrites the stored total without going through AddPassExp, so nothing else, such as the
  // badge, is brought up to date by it.
  void SetExp(std::int32_t exp, std::int64_t period = kFirst) { Record().BattlePassPeriodExpMap().Set(period, exp); }
  // The list is indexed by level number, with index 0 unused, and each value is a bit set with bit
  // 1 << tier: Free 1, Silver 2. {0, 0, 3} means Free and Silver are claimed at level 2. A period
  // with no flags reads as an empty list here.
  std::vector<std::int32_t> Flags(std::int64_t period = kFirst) {
    return Pass().GetRewardClaimFlags(period).value_or(std::vector<std::int32_t>{});
  }
};

struct LevelCase {
  const char* name;
  std::int32_t exp;
  // Expected level, the experience gained since reaching it, and the full step to the next level,
  // not the part still missing.
  std::int32_t level, within, need;
  // Expected row ids. Above the last listed level both are the overflow row, as it stands for each
  // overflow level.
  std::int64_t next, current;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class PassLevelTableTest : public PassLevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PassLevelTableTest, FollowsTheCumulativeThresholdsThenTheOverflowSteps) {
  const auto& c = GetParam();
  SetExp(c.exp);
  // The starting values of -1 match no expected result, so an output that is left unset fails the
  // case.
  std::int32_t level = -1, within = -1, need = -1;
  const BattlePassRewardEntity* current = nullptr;
  const BattlePassRewardEntity* next = Pass().GetPassLevel(kFirst, level, within, need, current);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(level, c.level);
  EXPECT_EQ(within, c.within);
  EXPECT_EQ(need, c.need);
  EXPECT_EQ(next->Id, c.next);
  EXPECT_EQ(current->Id, c.current);
}

// For 320: 200 reaches level 3, the remaining 120 makes two steps of 50, giving level 5 with 20
// left. For 2000000000: 1999999800 / 50 = 39999996 steps on top of level 3 gives 39999999 with
// nothing left.
const LevelCase kLevelCases[] = {
    {"Start", 0, 1, 0, 100, kLevel2, kLevel1},
    {"WithinLevel2", 150, 2, 50, 100, kLevel3, kLevel2},
    {"LastLevelExactly", 200, 3, 0, 50, kOverflow, kLevel3},
    {"JustShortOfTheFirstOverflow", 249, 3, 49, 50, kOverflow, kLevel3},
    {"FirstOverflowExactly", 250, 4, 0, 50, kOverflow, kOverflow},
    {"TwoOverflowLevels", 320, 5, 20, 50, kOverflow, kOverflow},
    {"FarBeyond", 2000000000, 39999999, 0, 50, kOverflow, kOverflow},
};

INSTANTIATE_TEST_SUITE_P(TwoThresholds, PassLevelTableTest, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(PassLevelTest, PeriodsKeepTheirOwnExperienceAcrossAPeriodChange) {
  EXPECT_EQ(Pass().GetCurrentPeriod(), kFirst);
  // A period has no end of its own: it ends where the next one starts, and the last one reports
  // the maximum date.
  EXPECT_EQ(Pass().GetCurrentPeriodEndTime(), Utc(2026, 2, 9));
  SetExp(320);

  SetNow(Utc(2026, 2, 9));
  EXPECT_EQ(Pass().GetCurrentPeriod(), kSecond);
  EXPECT_EQ(Pass().GetCurrentPeriodEndTime(), Engine::DateTime::MaxValue());
  std::int32_t level = 0, within = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  // This test has stored nothing for period 2 yet, and that reads as 0 experience, not as an
  // error.
  const BattlePassRewardEntity* next = Pass().GetPassLevel(kSecond, level, within, need, current);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(level, 1) << "the new period starts from its lowest level";
  EXPECT_EQ(next->Id, 22);
  // Experience granted now goes to the new period only.
  LootManager::Instance()->GrantItems(ItemTable{{4, 100}}, 0.0f);
  // Item 4 is pass experience, and the loot manager's grant credits it to the period the clock is
  // in.
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Get(kSecond), 100);
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Get(kFirst), 320);
  Pass().GetPassLevel(kSecond, level, within, need, current);
  EXPECT_EQ(level, 4) << "40 to level 2, then two overflow steps of 30";
  EXPECT_EQ(within, 0);
}

TEST_F(PassLevelTest, RewardRowsAreListedByIdAndUnknownIdsAreReported) {
  std::vector<std::int64_t> ids;
  for (const auto* row : Pass().GetPeriodRewards(kFirst)) ids.push_back(row->Id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{kLevel1, kLevel2, kLevel3, kOverflow}));
  // A period without reward rows gives an empty list, while an unknown row id gives null and a
  // report.
  EXPECT_TRUE(Pass().GetPeriodRewards(0).empty());
  EXPECT_EQ(Pass().GetRewardEntity(999), nullptr);
  EXPECT_TRUE(Reported("no pass reward 999"));
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, 999, 0).has_value());
}

TEST_F(PassLevelTest, BuyingALevelPaysTheNextRowAndCarriesTheProgressOver) {
  SetExp(150);
  // One diamond short of the price on row 13, the next row at 150 experience. A refused purchase
  // must leave both balance and experience alone.
  Record().SetDiamond(69);
  EXPECT_FALSE(Pass().BuyPassLevel(kFirst)) << "level 3 costs 70";
  EXPECT_EQ(Record().Diamond(), 69);
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Get(kFirst), 150);

  Record().SetDiamond(100);
  EXPECT_TRUE(Pass().BuyPassLevel(kFirst));
  EXPECT_EQ(Record().Diamond(), 30);
  // Buying adds the next row's full step, 150 + 100, so the 50 already gained within level 2 is
  // kept. Here that 50 is exactly one overflow step, and a single purchase moves the player from
  // level 2 to 4.
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Get(kFirst), 250);
  std::int32_t level = 0, within = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  Pass().GetPassLevel(kFirst, level, within, need, current);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(within, 0);
  EXPECT_EQ(need, 50);
}

TEST_F(PassLevelTest, ATierRewardIsClaimedOnceByAnOwnerOfAReachedLevel) {
  SetExp(150);  // level 2
  // Free: once.
  auto first = Pass().ClaimTierReward(kFirst, kLevel2, 0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->At(1), 50);
  EXPECT_EQ(Record().Diamond(), 50);
  // A repeated claim yields no value at all, and the unchanged balance shows nothing was paid
  // twice.
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kLevel2, 0).has_value());
  EXPECT_EQ(Record().Diamond(), 50);
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0, 0, 1}));

  // Silver: not owned, then bought.
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kLevel2, 1).has_value());
  EXPECT_FALSE(Pass().CompletePurchase(999)) << "not a tier of the pass";
  // Purchase ids map to tiers through the period's row: 201 is its Vip1PurchaseId, tier 1
  // (Silver), and 202 its Vip2PurchaseId, tier 2 (Diamond).
  EXPECT_TRUE(Pass().CompletePurchase(201));
  EXPECT_EQ(Pass().GetBoughtTiers(kFirst), (std::vector<std::int32_t>{1}));
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel2, 1).has_value());
  EXPECT_EQ(Record().Diamond(), 150);
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0, 0, 3}));
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kLevel2, 2).has_value()) << "Diamond not owned";

  // A level not reached, a row of another period, the overflow row and a value that is no tier.
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kLevel3, 0).has_value());
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, 22, 0).has_value());
  // The overflow row is paid through ClaimOverflowBoxes, which tracks each overflow level; a tier
  // claim on it is refused.
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kOverflow, 0).has_value());
  // Level 1 is reached and still unclaimed, so the tier number alone causes this refusal.
  EXPECT_FALSE(Pass().ClaimTierReward(kFirst, kLevel1, 7).has_value());
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0, 0, 3}));
  EXPECT_EQ(Record().Diamond(), 150);
}

// Tiers come back in ascending order whatever the order of purchase. The result of
// CompletePurchase tells whether the id belongs to the pass, not whether a tier was added, so a
// repeat is true as well.
TEST_F(PassLevelTest, BuyingBothTiersOwnsEachOnceInTheCurrentPeriodOnly) {
  EXPECT_TRUE(Pass().CompletePurchase(202));
  EXPECT_TRUE(Pass().CompletePurchase(201));
  EXPECT_TRUE(Pass().CompletePurchase(201)) << "still the pass's purchase; nothing added";
  EXPECT_EQ(Pass().GetBoughtTiers(kFirst), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(Pass().GetBoughtTiers(kSecond).empty());
  EXPECT_FALSE(Pass().CompletePurchase(0));
}

TEST_F(PassLevelTest, OverflowBoxesArePaidOncePerOverflowLevelAndTier) {
  SetExp(320);  // level 5: overflow levels 4 and 5
  auto boxes = Pass().ClaimOverflowBoxes(kFirst, 0);
  ASSERT_TRUE(boxes.has_value());
  EXPECT_EQ(boxes->At(109), 2) << "one rare key a box";
  EXPECT_EQ(Record().RareKeyNumber(), 2);
  EXPECT_EQ(Flags(), (std::vector<std::int32_t>{0, 0, 0, 0, 1, 1}));

  auto again = Pass().ClaimOverflowBoxes(kFirst, 0);
  // A value holding an empty table means the claim was allowed but nothing was due; no value means
  // it was refused, as for the unowned tier below.
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->empty());
  EXPECT_FALSE(Pass().ClaimOverflowBoxes(kFirst, 1).has_value()) << "Silver not owned";

  // (420 - 200) / 50 gives four overflow levels, of which 4 and 5 are already paid, leaving 6 and
  // 7.
  SetExp(420);  // two more overflow levels
  auto more = Pass().ClaimOverflowBoxes(kFirst, 0);
  ASSERT_TRUE(more.has_value());
  EXPECT_EQ(more->At(109), 2);
  EXPECT_EQ(Record().RareKeyNumber(), 4);

  SetExp(150);
  // With the period's claims removed, the empty result below can come only from the level, not
  // from boxes paid earlier.
  Record().BattlePassPeriodRewardMap().Remove(kFirst);
  auto below = Pass().ClaimOverflowBoxes(kFirst, 0);
  ASSERT_TRUE(below.has_value());
  EXPECT_TRUE(below->empty()) << "below the last level nothing is due";
}

TEST_F(PassLevelTest, TheRewardBadgeFollowsTheClaims) {
  RedPointManager* badges = RedPointManager::Instance();
  // Refreshes before reading, because SetExp changes the record directly and the badge would
  // otherwise show its earlier state.
  auto on = [&] {
    badges->RefreshBattlePassReward();
    return badges->IsRedPointOn(RedPointType::BattlePassReward);
  };
  EXPECT_TRUE(on()) << "no claim flags at all: the starting level lights it";
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel1, 0).has_value());
  // Silver and Diamond are unclaimed at level 1 too, but tiers the player does not own must not
  // light the badge.
  EXPECT_FALSE(on()) << "the one reached level is claimed";

  SetExp(100);
  EXPECT_TRUE(on()) << "level 2 reached";
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel2, 0).has_value());
  EXPECT_FALSE(on());
  ASSERT_TRUE(Pass().CompletePurchase(201));
  // Reads the badge without the helper on purpose: a refresh here would hide a purchase that
  // failed to trigger its own.
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::BattlePassReward)) << "the purchase refreshes it: Silver is due";
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel1, 1).has_value());
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel2, 1).has_value());
  EXPECT_FALSE(on());

  // 250 is the 200 for level 3 plus one overflow step of 50. Level rewards and overflow boxes are
  // claimed separately for each owned tier, and the badge goes out only after the last of them.
  SetExp(250);  // level 3 and the first overflow level
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel3, 0).has_value());
  ASSERT_TRUE(Pass().ClaimTierReward(kFirst, kLevel3, 1).has_value());
  EXPECT_TRUE(on()) << "an overflow box waits";
  ASSERT_TRUE(Pass().ClaimOverflowBoxes(kFirst, 0).has_value());
  EXPECT_TRUE(on()) << "Silver's box still waits";
  ASSERT_TRUE(Pass().ClaimOverflowBoxes(kFirst, 1).has_value());
  EXPECT_FALSE(on());
}

// A step of 0 cannot divide the surplus experience into levels. The level stays at 1 despite 500
// experience, there is no next row, and so there is nothing for BuyPassLevel to sell.
TEST_F(PassLevelTest, APeriodWhoseOverflowNeedsNothingHasNoOverflowLevels) {
  UseTable("BattlePassReward", R"({"Data": [
    {"Id": 11, "BPPeriod": 1, "level": 1, "NeedEXP": 0, "PurchaseGem": 0, "FreeLoot": 3001, "SilverLoot": 3002, "DiamondLoot": 3011},
    {"Id": 19, "BPPeriod": 1, "level": -1, "NeedEXP": 0, "PurchaseGem": 0, "FreeLoot": 3081, "SilverLoot": 3081, "DiamondLoot": 3081}
  ]})");
  SetExp(500);
  std::int32_t level = 0, within = 0, need = 0;
  const BattlePassRewardEntity* current = nullptr;
  EXPECT_EQ(Pass().GetPassLevel(kFirst, level, within, need, current), nullptr);
  EXPECT_EQ(level, 1);
  EXPECT_TRUE(Reported("needs no experience"));
  EXPECT_FALSE(Pass().BuyPassLevel(kFirst));
}

}  // namespace
