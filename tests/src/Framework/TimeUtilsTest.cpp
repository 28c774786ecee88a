/*
 * Checks the day range, countdown texts and clamped date arithmetic against a clock that stands
 * still until a test moves it. The fixture installs a manual clock at 10:30 UTC on a fixed day,
 * and the time helpers read their current time from it. Expected values can therefore be written
 * as exact constants.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Utils/TimeUtils.h"
#include "Runtime/Clock.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

class TimeUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture keeps its own pointer to the installed clock, so a test can move the time while
    // the helpers are using it.
    clock = std::make_shared<Engine::ManualClock>(Now());
    Engine::Clock::Set(clock);
  }
  // The clock is global, so the manual one must not stay installed for later suites.
  void TearDown() override { Engine::Clock::Set(nullptr); }

  static DateTime Now() { return DateTime(2026, 3, 15, 10, 30, 0, DateTimeKind::Utc); }
  static DateTime Midnight() { return DateTime(2026, 3, 15, 0, 0, 0, DateTimeKind::Utc); }

  std::shared_ptr<Engine::ManualClock> clock;
};

TEST_F(TimeUtilsTest, TodayIsTheHalfOpenUtcDay) {
  struct Case {
    const char* name;
    DateTime t;
    bool today;
  };
  // The rows sit one tick to either side of both midnights: the starting midnight belongs to
  // today, the next one already to tomorrow.
  const std::vector<Case> cases = {
      {"midnight starting today", Midnight(), true},
      {"last tick of today", Midnight().AddTicks(TimeSpan::TicksPerDay - 1), true},
      {"next midnight", Midnight().AddDays(1), false},
      {"last tick of yesterday", Midnight().AddTicks(-1), false},
      {"now", Now(), true},
      {"a week later", Now().AddDays(7), false},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::IsToday(c.t), c.today) << c.name;

  EXPECT_EQ(TimeUtils::TodayStart(), Midnight());
  EXPECT_EQ(TimeUtils::TodayStart().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(TimeUtils::TodayEnd(), Midnight().AddDays(1));
}

TEST_F(TimeUtilsTest, TodayFollowsTheClock) {
  DateTime t = Now();
  EXPECT_TRUE(TimeUtils::IsToday(t));
  clock->Set(Midnight().AddDays(1));  // the day rolls over; the range must not be stale
  EXPECT_FALSE(TimeUtils::IsToday(t));
  EXPECT_TRUE(TimeUtils::IsToday(Midnight().AddDays(1)));
}

TEST_F(TimeUtilsTest, SecondsUntilTruncatesTowardZero) {
  EXPECT_EQ(TimeUtils::SecondsUntil(Now().AddSeconds(1.9)), 1);
  // Truncation gives -1 here, where rounding down would give -2.
  EXPECT_EQ(TimeUtils::SecondsUntil(Now().AddSeconds(-1.9)), -1);
  EXPECT_EQ(TimeUtils::SecondsUntil(Now()), 0);
  // Distances beyond the 32-bit range stop at its ends and do not wrap. The minimum is written as
  // a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(TimeUtils::SecondsUntil(DateTime::MaxValue()), 2147483647);
  EXPECT_EQ(TimeUtils::SecondsUntil(DateTime::MinValue()), -2147483647 - 1);
}

TEST_F(TimeUtilsTest, CountdownSwitchesToDaysAt25Hours) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // The switch lies at 25 hours, not 24: 89999 seconds are 24:59:59, and one more gives 1d 1h 0m.
  // In the last row 3 days plus 7260 seconds leave 2 hours and 1 minute. A time five seconds past
  // keeps its sign in the seconds field.
  const std::vector<Case> cases = {
      {0, "00:00:00"},     {3661, "01:01:01"},        {59, "00:00:59"},       {-5, "00:00:-5"},
      {89999, "24:59:59"}, {90000, "1d 1h 0m"},       {86400 * 3 + 7260, "3d 2h 1m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeUtils::FormatCountdown(Now().AddTicks(c.seconds * TimeSpan::TicksPerSecond)), c.text) << c.seconds;
}

TEST_F(TimeUtilsTest, TimeLeftTodayCountsToMidnight) {
  clock->Set(DateTime(2026, 3, 15, 23, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(TimeUtils::FormatTimeLeftToday(), "01:00:00");
  clock->Set(Midnight());
  // At midnight the whole day is left. Those 24 hours are still under the 25-hour switch, so the
  // text does not turn into days.
  EXPECT_EQ(TimeUtils::FormatTimeLeftToday(), "24:00:00");
}

TEST_F(TimeUtilsTest, AddingDaysStopsAtTheEndsOfTheCalendar) {
  struct Case {
    const char* name;
    DateTime from;
    double days;
    DateTime expected;
  };
  const DateTime max = DateTime::MaxValue();
  const DateTime min = DateTime::MinValue();
  // The rows past either end must give the calendar's limit instead of failing. The count 9.2e18
  // just fits an int64, but multiplying it by the ticks in a day would overflow, so the clamp has
  // to act before any such integer product.
  const std::vector<Case> cases = {
      {"a week on", Midnight(), 7, Midnight().AddTicks(7 * TimeSpan::TicksPerDay)},
      {"a day back", Midnight(), -1, Midnight().AddTicks(-TimeSpan::TicksPerDay)},
      {"half a day", Midnight(), 0.5, DateTime(2026, 3, 15, 12, 0, 0, DateTimeKind::Utc)},
      {"past the last day", max.AddDays(-1), 2, max},
      {"before the first day", min.AddDays(1), -2, min},
      {"more days than the calendar holds", Midnight(), 1e12, max},
      {"fewer than its negative", Midnight(), -1e12, min},
      {"an int64 count of days", Midnight(), 9.2e18, max},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtils::AddDaysClamped(c.from, c.days), c.expected) << c.name;
  }
}

}  // namespace
