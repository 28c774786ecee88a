/*
 * Checks DateTime and TimeSpan against expected values worked out independently: the calendar,
 * construction and range limits, arithmetic, the 64-bit binary form, time zone conversion and ISO
 * text. Expected values are mostly compared as raw tick counts, with the kind checked separately,
 * because equality between two DateTimes ignores the kind. Tests whose result depends on the local
 * zone use a fixture that saves TZ, and they call UseZone before building or converting a Local
 * value. The remaining tests are plain cases with no shared state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "Runtime/DateTime.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

// Flag that ToBinary sets for a UTC value. The largest tick count is about 3.16e18 and this bit is
// about 4.61e18, so the flag cannot overlap a valid count.
constexpr std::int64_t Bit62 = std::int64_t{1} << 62;
// Flag for a Local value. It is unsigned because this bit is the sign bit of an int64, so masks
// with it are built and compared as uint64.
constexpr std::uint64_t Bit63 = std::uint64_t{1} << 63;

// Runs a test in a given process time zone (POSIX rule strings, so no zone database is needed)
// and puts the previous zone back afterwards.
class DateTimeZoneTest : public ::testing::Test {
 protected:
  // Copies the zone text into a string, since the pointer from getenv may become invalid once
  // setenv changes the variable.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) savedTz_ = tz;
  }
  void TearDown() override {
    // A TZ that was unset must be removed again rather than set to empty text, because the C
    // library treats those two states differently.
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // Makes the C library reread TZ. Without it, later tests in the process could keep converting
    // in this test's zone.
    tzset();
  }
  // Can be called several times in one test, which lets a value be written in one zone and read in
  // another.
  static void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();
  }

 private:
  bool hadTz_ = false;
  std::string savedTz_;
};

// POSIX rules count offsets west of Greenwich as positive.
constexpr const char* PlusFiveThirty = "IST-5:30";
constexpr const char* MinusThree = "BRT3";
// UTC-5 in winter and UTC-4 in summer, with summer time running from the second Sunday of March to
// the first Sunday of November.
constexpr const char* Eastern = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace

// Every day from 0001-01-01 to 9999-12-31 against an independent day-by-day calendar count.
TEST(DateTimeCivilTest, EveryDayOfTheRangeMatchesACalendarCount) {
  // February is listed with 28 days; the loop adds the leap day itself.
  const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = 1, month = 1, day = 1, dayOfYear = 1, dayOfWeek = 1;  // 0001-01-01 was a Monday
  std::int64_t ticks = 0;
  // Stops the loop after five mismatches, so a broken conversion does not report millions of
  // failing days.
  int mismatches = 0;
  while (year <= 9999 && mismatches < 5) {
    // Midnight plus one day minus one tick is the hardest instant to place: a conversion that
    // rounds up would report the next day. Date() must still cut it back to this day's midnight.
    DateTime t(ticks + TimeSpan::TicksPerDay - 1);  // the last tick of the day still belongs to it
    if (t.Year() != year || t.Month() != month || t.Day() != day || t.DayOfYear() != dayOfYear ||
        t.DayOfWeek() != dayOfWeek || t.Date().Ticks() != ticks) {
      ADD_FAILURE() << "at " << year << "-" << month << "-" << day << " got " << t.Year() << "-" << t.Month()
                    << "-" << t.Day() << " doy " << t.DayOfYear() << " dow " << t.DayOfWeek();
      ++mismatches;
    }
    // The constructor is compared on the first of each month, which exercises the sum of the
    // preceding years and months.
    if (day == 1 && DateTime(year, month, day).Ticks() != ticks) {
      ADD_FAILURE() << "constructor disagrees at " << year << "-" << month;
      ++mismatches;
    }
    // Century years are leap years when divisible by 400: 1900 has 28 days in February, 2000 has
    // 29.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int inMonth = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    ticks += TimeSpan::TicksPerDay;
    dayOfWeek = (dayOfWeek + 1) % 7;
    ++dayOfYear;
    // The day is advanced before the comparison, so in a 30-day month day 30 becomes 31, exceeds
    // the length and rolls over to 1.
    if (++day > inMonth) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
        dayOfYear = 1;
      }
    }
  }
  // The loop ends at midnight of the day after 9999-12-31, one tick past the largest valid value.
  // This also fails if the loop gave up early.
  EXPECT_EQ(ticks, DateTime::MaxTicks + 1);
}

TEST(DateTimeCivilTest, KnownInstantsAndLimits) {
  // 719,162 days lie between 0001-01-01 and 1970-01-01, and each has 864,000,000,000 ticks of 100
  // ns.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000LL);
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000LL);
  // A millisecond is 10,000 ticks, so the start of the last millisecond is 9,999 ticks before the
  // maximum.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Unspecified, 999).Ticks(), DateTime::MaxTicks - 9'999);

  DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.DayOfYear(), 365);
  EXPECT_EQ(max.DayOfWeek(), 5);  // Friday
  EXPECT_EQ(max.Hour(), 23);
  EXPECT_EQ(max.Minute(), 59);
  EXPECT_EQ(max.Second(), 59);
  EXPECT_EQ(max.Millisecond(), 999);
  EXPECT_EQ(max.TimeOfDay().Ticks(), TimeSpan::TicksPerDay - 1);

  // January's 31 days plus 29 make this day 60 of the year.
  DateTime leapDay(2000, 2, 29, 13, 14, 15, DateTimeKind::Utc, 16);
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  EXPECT_EQ(leapDay.DayOfWeek(), 2);  // Tuesday
  EXPECT_EQ(leapDay.Date(), DateTime(2000, 2, 29));
  // Date() keeps the kind, which the equality above would not notice.
  EXPECT_EQ(leapDay.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(leapDay.Millisecond(), 16);
}

TEST(DateTimeCivilTest, DatesThatDoNotExistAreRefused) {
  struct Case {
    int year, month, day, hour, minute, second, ms;
  };
  // Each row puts one field just outside its range or names a day its month lacks, so a single
  // missing check shows up as a row that does not throw.
  const Case cases[] = {
      {1900, 2, 29, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
      {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
      {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, DateTimeKind::Unspecified, c.ms),
                 std::out_of_range)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeArithmeticTest, AddingKeepsKindAndStopsAtTheLimits) {
  DateTime t(2024, 2, 28, 23, 0, 0, DateTimeKind::Utc);
  // 23:00 plus two hours crosses midnight into the leap day, so the day carry and the leap rule
  // are tested together.
  DateTime next = t.AddHours(2);
  EXPECT_EQ(next, DateTime(2024, 2, 29, 1, 0, 0));
  EXPECT_EQ(next.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.AddDays(-365).Year(), 2023);
  EXPECT_EQ((next - t), TimeSpan::FromHours(2));

  // Leaving the range throws instead of wrapping or clamping, at both ends.
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddDays(-0.5), std::out_of_range);
  // The whole range can be crossed in one step: MaxTicks minus MaxTicks is tick 0, the minimum.
  EXPECT_EQ(DateTime::MaxValue().AddTicks(-DateTime::MaxTicks), DateTime::MinValue());
}

// Fractional amounts are rounded to whole milliseconds, half away from zero.
TEST(DateTimeArithmeticTest, FractionalAmountsRoundToMilliseconds) {
  DateTime t(2024, 1, 1);
  // 0.4 ms rounds to nothing, while 0.5 ms in the next line rounds up to a full 10,000 ticks. The
  // negative half rounds down to -1 ms, so the rounding is symmetric around zero.
  EXPECT_EQ(t.AddSeconds(0.0004).Ticks(), t.Ticks());
  EXPECT_EQ(t.AddSeconds(0.0005).Ticks(), t.Ticks() + TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.AddSeconds(-0.0005).Ticks(), t.Ticks() - TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(1.25).Ticks(), 75 * TimeSpan::TicksPerSecond);
}

TEST(DateTimeArithmeticTest, SpanComponentsTruncateTowardZero) {
  TimeSpan span = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4.5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  // Each component carries the sign of the span. Flooring would give -2 days here instead of -1.
  TimeSpan negative = -span;
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Minutes(), -3);
  EXPECT_EQ(negative.Seconds(), -4);
  // The total keeps the half second that Seconds() drops: 1 day and 2 hours are 26 hours, plus 3
  // minutes and 4.5 seconds as fractions.
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
}

TEST(DateTimeBinaryTest, UtcAndUnspecifiedKeepTheirTicksAndKind) {
  DateTime utc(2026, 12, 30, 7, 54, 30, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() | Bit62);
  DateTime backUtc = DateTime::FromBinary(utc.ToBinary());
  EXPECT_EQ(backUtc.Ticks(), utc.Ticks());
  EXPECT_EQ(backUtc.Kind(), DateTimeKind::Utc);

  DateTime plain(DateTime::MaxTicks);
  // An Unspecified value is stored as its bare tick count. The maximum is used because it sets the
  // highest bits a count can reach without touching the flags.
  EXPECT_EQ(plain.ToBinary(), DateTime::MaxTicks);
  DateTime backPlain = DateTime::FromBinary(plain.ToBinary());
  EXPECT_EQ(backPlain.Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(backPlain.Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeBinaryTest, TickCountsBeyondTheMaximumAreRefused) {
  const std::int64_t beyond = DateTime::MaxTicks + 1;
  // The same excess is tried bare, with the UTC flag and with the Local flag, plus the largest
  // number that fits below both flags. FromBinary must therefore check the range after removing
  // the flags.
  for (std::int64_t data : {beyond, beyond | Bit62, std::int64_t{0x3FFF'FFFF'FFFF'FFFF},
                            static_cast<std::int64_t>(static_cast<std::uint64_t>(beyond) | Bit63)}) {
    EXPECT_THROW(DateTime::FromBinary(data), std::out_of_range) << data;
  }
}

TEST_F(DateTimeZoneTest, LocalBinaryHoldsTheUtcTicksWithTheTopBit) {
  UseZone(PlusFiveThirty);
  DateTime local(2026, 6, 1, 12, 0, 0, DateTimeKind::Local);
  std::int64_t data = local.ToBinary();
  // The Local flag is the sign bit, so the stored number is negative.
  EXPECT_LT(data, 0);
  // Noon at +05:30 is 06:30 UTC.
  const std::int64_t utcTicks = DateTime(2026, 6, 1, 6, 30, 0).Ticks();
  EXPECT_EQ(static_cast<std::uint64_t>(data), static_cast<std::uint64_t>(utcTicks) | Bit63);

  DateTime back = DateTime::FromBinary(data);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.Ticks(), local.Ticks());

  // Read in another zone, the value is the same instant shown in that zone.
  UseZone(MinusThree);
  DateTime elsewhere = DateTime::FromBinary(data);
  EXPECT_EQ(elsewhere.Kind(), DateTimeKind::Local);
  // 06:30 UTC shown at -03:00 is 03:30, so the reading zone decides the clock time and the stored
  // instant stays the same.
  EXPECT_EQ(elsewhere, DateTime(2026, 6, 1, 3, 30, 0));
  EXPECT_EQ(elsewhere.ToUniversalTime().Ticks(), utcTicks);
}

// A local time east of Greenwich just after the minimum has a UTC tick count below zero.
TEST_F(DateTimeZoneTest, LocalBinaryJustAfterTheMinimumRoundTrips) {
  UseZone(PlusFiveThirty);
  // 01:00 on the first day at +05:30 lies 4.5 hours before tick 0 in UTC. The binary form has to
  // carry that negative count and still restore the original local ticks.
  DateTime local(TimeSpan::TicksPerHour, DateTimeKind::Local);
  DateTime back = DateTime::FromBinary(local.ToBinary());
  EXPECT_EQ(back.Ticks(), local.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeZoneTest, LocalConversionsFollowDaylightSaving) {
  UseZone(Eastern);
  DateTime summerUtc(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  DateTime winterUtc(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc);
  // 12:00 UTC becomes 08:00 in July and 07:00 in January, so the offset must come from the date
  // converted and not from today's.
  EXPECT_EQ(summerUtc.ToLocalTime(), DateTime(2026, 7, 1, 8, 0, 0));
  EXPECT_EQ(winterUtc.ToLocalTime(), DateTime(2026, 1, 1, 7, 0, 0));
  EXPECT_EQ(summerUtc.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime(), summerUtc);
  EXPECT_EQ(winterUtc.ToLocalTime().ToUniversalTime().Kind(), DateTimeKind::Utc);
  // An unspecified time counts as local for ToUniversalTime and as UTC for ToLocalTime.
  EXPECT_EQ(DateTime(2026, 1, 1, 7, 0, 0).ToUniversalTime(), winterUtc);
  EXPECT_EQ(DateTime(2026, 1, 1, 12, 0, 0).ToLocalTime(), DateTime(2026, 1, 1, 7, 0, 0));
}

TEST_F(DateTimeZoneTest, IsoTextRoundTrips) {
  UseZone(Eastern);
  // A December base, so Local rows built on it carry the winter offset -05:00; the July row shows
  // -04:00.
  const std::int64_t base = DateTime(2026, 12, 30, 7, 54, 30).Ticks();
  struct Case {
    DateTime value;
    const char* text;
  };
  // Fractions drop their trailing zeros: 1,230,000 ticks are written as .123, a single tick needs
  // all seven digits, and a whole second has no point. The suffix gives the kind: Z for Utc, an
  // offset for Local, nothing for Unspecified.
  const Case cases[] = {
      {DateTime(base + 1'234'567, DateTimeKind::Utc), "2026-12-30T07:54:30.1234567Z"},
      {DateTime(base + 5'000'000, DateTimeKind::Utc), "2026-12-30T07:54:30.5Z"},
      {DateTime(base + 1'230'000), "2026-12-30T07:54:30.123"},
      {DateTime(base + 1), "2026-12-30T07:54:30.0000001"},
      {DateTime(base, DateTimeKind::Utc), "2026-12-30T07:54:30Z"},
      {DateTime(base), "2026-12-30T07:54:30"},
      {DateTime(base, DateTimeKind::Local), "2026-12-30T07:54:30-05:00"},
      {DateTime(2026, 7, 1, 9, 0, 0, DateTimeKind::Local), "2026-07-01T09:00:00-04:00"},
      {DateTime::MinValue(), "0001-01-01T00:00:00"},
      {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
      {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    auto back = DateTime::ParseIso(c.text);
    // Ends the test before an empty optional is dereferenced below.
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
    EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
  }
}

TEST_F(DateTimeZoneTest, IsoOffsetsOfOtherZonesAndHalfHours) {
  UseZone(PlusFiveThirty);
  EXPECT_EQ(DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local).ToIsoString(), "2026-03-01T10:00:00+05:30");
  UseZone(MinusThree);
  EXPECT_EQ(DateTime(2026, 3, 1, 10, 0, 0, DateTimeKind::Local).ToIsoString(), "2026-03-01T10:00:00-03:00");
  // The minimum time is written bare whatever its kind.
  EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToIsoString(), "0001-01-01T00:00:00");
}

TEST_F(DateTimeZoneTest, IsoReadsShorterFormsAndForeignOffsets) {
  // With local time equal to UTC, the ticks of a text with an offset are simply its UTC instant,
  // for example 07:54:30+02:00 gives 05:54:30.
  UseZone("UTC0");
  struct Case {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  };
  // An offset may omit its colon or its minutes. Any numeric offset yields a Local value, and
  // applying it may change the date: 01:00+02 is 23:00 on the day before.
  const Case cases[] = {
      {"2026-12-30", DateTime(2026, 12, 30), DateTimeKind::Unspecified},
      {"2026-12-30T07:54", DateTime(2026, 12, 30, 7, 54, 0), DateTimeKind::Unspecified},
      {"2026-12-30T07:54Z", DateTime(2026, 12, 30, 7, 54, 0), DateTimeKind::Utc},
      {"2026-12-30T07:54:30+02:00", DateTime(2026, 12, 30, 5, 54, 30), DateTimeKind::Local},
      {"2026-12-30T07:54:30-0130", DateTime(2026, 12, 30, 9, 24, 30), DateTimeKind::Local},
      {"2026-12-30T01:00:00+02", DateTime(2026, 12, 29, 23, 0, 0), DateTimeKind::Local},
      {"2024-02-29T00:00:00.1Z", DateTime(DateTime(2024, 2, 29).Ticks() + 1'000'000), DateTimeKind::Utc},
  };
  for (const auto& c : cases) {
    auto parsed = DateTime::ParseIso(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
  }
}

TEST(DateTimeParseTest, BadTextGivesNothing) {
  // Covers wrong shapes, fields out of range, an eighth fraction digit and bad offsets. The last
  // two rows are well formed, but their offsets push the instant out of range: 23:59:59-01:00 on
  // the last day falls in year 10000.
  const char* cases[] = {
      "",
      "abcd",
      "2026",
      "26-12-30",
      "2026/12/30",
      " 2026-12-30",
      "2026-12-30 ",
      "0000-01-01",
      "2026-13-01",
      "2026-00-10",
      "2026-02-29",
      "2026-04-31",
      "2026-12-30T",
      "2026-12-30T7:54:30",
      "2026-12-30T24:00:00",
      "2026-12-30T23:60:00",
      "2026-12-30T23:59:60",
      "2026-12-30T07:54:30.",
      "2026-12-30T07:54:30.12345678",
      "2026-12-30T07:54:30Zjunk",
      "2026-12-30T07:54:30+15:00",
      "2026-12-30T07:54:30+02:60",
      "2026-12-30T07:54:30+2",
      "2026-12-30T07:54:30*02:00",
      "2026-12-30Z",
      "9999-12-31T23:59:59-01:00",
      "0001-01-01T00:00:00+01:00",
  };
  for (const char* text : cases) {
    // ParseIso reports bad text by an empty result; an exception would fail the test too.
    EXPECT_EQ(DateTime::ParseIso(text), std::nullopt) << '"' << text << '"';
  }
}
