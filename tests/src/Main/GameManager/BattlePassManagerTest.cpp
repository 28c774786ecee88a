#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <string>

#include "DataProxy/GameDataProxy.h"
#include "Main/GameManager/BattlePassManager.h"
#include "ProgressionFixture.h"
#include "Runtime/DateTime.h"

namespace {

Engine::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return Engine::DateTime(year, month, day, hour, minute, second, Engine::DateTimeKind::Utc);
}
Engine::DateTime TickBefore(const Engine::DateTime& t) { return Engine::DateTime(t.Ticks() - 1, Engine::DateTimeKind::Utc); }

struct PeriodCase {
  const char* name;
  Engine::DateTime now;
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
  void SetUp() override {
    CurrentPeriodTest::SetUp();
    UseTable("BattlePass", R"({"Data": [
      {"Id": 5, "StartTime": "2026-02-09T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202},
      {"Id": 9, "StartTime": "2026-01-10T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202},
      {"Id": 2, "StartTime": "2026-03-01T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202}
    ]})");
  }
};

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
  std::int32_t Exp(std::int64_t period) {
    const std::int32_t* exp = Record().BattlePassPeriodExpMap().Find(period);
    return exp ? *exp : -999;
  }
};

TEST_F(BattlePassManagerTest, NoPeriodsMeansPeriodZero) {
  UseTable("BattlePass", R"({"Data": []})");
  EXPECT_EQ(BattlePassManager::Instance()->GetCurrentPeriod(), 0);
}

TEST_F(BattlePassManagerTest, TheCurrentPeriodMovesWithTheClock) {
  BattlePassManager* pass = BattlePassManager::Instance();
  SetNow(TickBefore(Utc(2026, 5, 1)));
  EXPECT_EQ(pass->GetCurrentPeriod(), 4);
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
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Count(), 2u);
}

TEST_F(BattlePassManagerTest, AddPassExpToAPeriodWithoutARowChangesNothingAndIsReported) {
  BattlePassManager::Instance()->AddPassExp(999, 50);
  BattlePassManager::Instance()->AddPassExp(0, 50);

  EXPECT_TRUE(Record().BattlePassPeriodExpMap().empty());
  EXPECT_TRUE(Reported("no pass period 999"));
  EXPECT_TRUE(Reported("no pass period 0"));
}

TEST_F(BattlePassManagerTest, AddPassExpStaysWithinTheRecordsRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Record().BattlePassPeriodExpMap().Set(2, kMax - 10);

  BattlePassManager::Instance()->AddPassExp(2, 100);

  EXPECT_EQ(Exp(2), kMax);
}

}  // namespace
