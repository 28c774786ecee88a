/*
 * Converts tick counts to and from calendar fields, zone-shifted times, a packed 64-bit form and
 * ISO text. Calendar work goes through day numbers relative to 1970, which DaysTo1970 shifts to
 * count from 0001-01-01, and the time of day is the remainder of a division by the day length.
 * Zone conversions all rest on OffsetAtUtc; a local time needs OffsetAtLocal, which searches for
 * the matching offset. Failures differ by entry point: construction from fields, Add and
 * FromBinary throw, ParseIso returns nullopt, and zone conversions clamp to the valid range.
 */
#include "Runtime/DateTime.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01
// 719,162 days of 864,000,000,000 ticks give exactly UnixEpochTicks, so the day-based and
// tick-based conversions agree. Neither constant can change alone.
constexpr std::int64_t DaysTo1970 = 719'162;                       // from 0001-01-01

// The binary form's bits.
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr std::uint64_t UtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t LocalFlag = 0x8000'0000'0000'0000ULL;
// One above TicksMask and larger than MaxTicks, so a valid tick count leaves the two flag bits
// free.
constexpr std::int64_t TicksCeiling = 0x4000'0000'0000'0000LL;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be in 1..12, because it indexes the table; callers test it first.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last: January and February belong to
  // the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe 135,080;
  // then 4 * 146,097 + 135,080 - 719,468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, using the same March-based year inside 400-year eras of 146,097
// days. For z = 0, doe is 135,080, yoe 369 and doy 306, so mp = 10 (March is 0), which maps to
// month 1, day 1, and the year moves on from 1969 to 1970.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::int64_t TicksFromDate(int year, int month, int day) {
  return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970) * TicksPerDay;
}

// The division truncates toward zero, so this needs ticks that are not negative; a negative count
// within the first day would land on the wrong date.
Civil CivilFromTicks(std::int64_t ticks) { return CivilFromDays(ticks / TicksPerDay - DaysTo1970); }

// Rounds toward minus infinity. Half a second before 1970 is -5,000,000 ticks, which must become
// second -1; plain division would give 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The process zone's offset from UTC, in ticks, at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  // Re-read TZ each time so that a change of zone (tests set TZ) takes effect.
  ::tzset();
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TicksPerSecond));
  std::tm tm{};
  // An instant the C library cannot convert is treated as having no offset, that is, as UTC.
  if (!::localtime_r(&t, &tm)) return 0;
  return static_cast<std::int64_t>(tm.tm_gmtoff) * TicksPerSecond;
}

// The offset that applies to a local wall-clock time. In a gap or an overlap of the zone one
// of the candidate offsets is chosen; both read back to a valid instant.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
  // The first guess reads the local ticks as if they were UTC, and the second looks up the offset
  // at the instant that guess implies. Say a zone goes from +1 to +2 at 01:00 UTC: local 01:30
  // gives first = +2, then second = +1 (at 23:30 UTC).
  std::int64_t first = OffsetAtUtc(localTicks);
  std::int64_t second = OffsetAtUtc(localTicks - first);
  if (first == second) return first;
  // The second offset is kept only if it holds at the instant it leads to. In that example 01:30 -
  // 1h = 00:30 UTC is still +1, so +1 wins. Local 02:30, which the change skips, gives +2 then +1,
  // but 01:30 UTC is +2, so first is returned.
  return OffsetAtUtc(localTicks - second) == second ? second : first;
}

// Near either end of the range an offset can push a time outside it: 0001-01-01 00:30 in a +1 zone
// would be a negative UTC count and becomes 0.
std::int64_t Clamp(std::int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Fills from the right with leading zeros: 7 at width 2 gives "07". The value must not be
// negative, the width must fit buf, and digits beyond the width are dropped.
void AppendDigits(std::string& out, std::int64_t value, int width) {
  char buf[24];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

// A small cursor over the text being parsed.
struct Reader {
  // Held by reference, so the text must outlive the reader.
  const std::string& text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  bool Accept(char c) {
    if (!AtEnd() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  // Needs exactly count digits. On failure the digits already read stay consumed, so a caller has
  // to give up rather than try another form.
  bool Digits(int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
      if (AtEnd() || text[pos] < '0' || text[pos] > '9') return false;
      out = out * 10 + (text[pos++] - '0');
    }
    return true;
  }
};

}  // namespace


// ---- DateTime ----

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind,
                   int millisecond)
    : kind_(kind) {
  // The month test must come before DaysInMonth, which indexes its table with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw std::out_of_range("DateTime: the date or time does not exist");
  }
  ticks_ = TicksFromDate(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const { return CivilFromTicks(ticks_).year; }
int DateTime::Month() const { return CivilFromTicks(ticks_).month; }
int DateTime::Day() const { return CivilFromTicks(ticks_).day; }
int DateTime::Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }

int DateTime::DayOfYear() const {
  Civil c = CivilFromTicks(ticks_);
  return static_cast<int>((ticks_ - TicksFromDate(c.year, 1, 1)) / TicksPerDay) + 1;
}

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TicksPerDay); }

DateTime DateTime::Add(TimeSpan span) const {
  // The upper bound is tested by subtraction, so a sum that is too large is never formed. Landing
  // exactly on 0 or MaxTicks is allowed.
  if ((span.Ticks() > 0 && ticks_ > MaxTicks - span.Ticks()) || (span.Ticks() < 0 && ticks_ < -span.Ticks())) {
    throw std::out_of_range("DateTime: result out of range");
  }
  return DateTime(ticks_ + span.Ticks(), kind_);
}
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }

// An unspecified time counts as local here and as UTC in ToLocalTime, as in the runtime.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Clamp(ticks_ - OffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | UtcFlag);
    case DateTimeKind::Local: {
      // Stored as UTC so the value means the same instant wherever it is read; a UTC tick
      // count below zero (a local time just after the minimum) wraps below the ceiling.
      std::int64_t stored = ticks_ - OffsetAtLocal(ticks_);
      // Local 00:30 on the first day in a +1 zone is stored as -18,000,000,000 + TicksCeiling,
      // which keeps the flag bits clear for LocalFlag.
      if (stored < 0) stored += TicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LocalFlag);
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t data) {
  const auto bits = static_cast<std::uint64_t>(data);
  std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
  // The local bit is tested first, so a value with both flags set reads as local.
  if (bits & LocalFlag) {
    // The last day below the ceiling is reserved for wrapped negative counts, as a zone offset is
    // shorter than a day. Counts between MaxTicks and that window are rejected.
    if (ticks > TicksCeiling - TicksPerDay) {
      ticks -= TicksCeiling;
    } else if (ticks > MaxTicks) {
      throw std::out_of_range("DateTime: binary form out of range");
    }
    // The offset is looked up at a clamped instant, but added to the unclamped count, so a wrapped
    // -18,000,000,000 plus one hour gives back 00:30.
    std::int64_t local = ticks + OffsetAtUtc(Clamp(ticks));
    return DateTime(Clamp(local), DateTimeKind::Local);
  }
  // A damaged value must not pass for the last day of year 9999.
  if (ticks > MaxTicks) throw std::out_of_range("DateTime: binary form out of range");
  return DateTime(ticks, (bits & UtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
  Civil c = CivilFromTicks(ticks_);
  std::string out;
  out.reserve(40);
  AppendDigits(out, c.year, 4);
  out += '-';
  AppendDigits(out, c.month, 2);
  out += '-';
  AppendDigits(out, c.day, 2);
  out += 'T';
  AppendDigits(out, Hour(), 2);
  out += ':';
  AppendDigits(out, Minute(), 2);
  out += ':';
  AppendDigits(out, Second(), 2);
  std::int64_t fraction = ticks_ % TicksPerSecond;
  if (fraction != 0) {
    int digits = 7;
    // Each trailing zero dropped also narrows the field, so leading zeros survive: 500 ticks
    // become 5 at width 5, written ".00005".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    out += '.';
    AppendDigits(out, fraction, digits);
  }
  // The minimum time is written bare whatever its kind: it stands for "never".
  if (ticks_ == 0) return out;
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    std::int64_t offsetMinutes = OffsetAtLocal(ticks_) / TimeSpan::TicksPerMinute;
    out += offsetMinutes < 0 ? '-' : '+';
    // The sign is already written, and AppendDigits needs a value that is not negative: -210
    // minutes gives "-03:30".
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    AppendDigits(out, offsetMinutes / 60, 2);
    out += ':';
    AppendDigits(out, offsetMinutes % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
  Reader r{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!r.Digits(4, year) || !r.Accept('-') || !r.Digits(2, month) || !r.Accept('-') || !r.Digits(2, day)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  std::int64_t fraction = 0;
  bool hasTime = r.Accept('T');
  if (hasTime) {
    if (!r.Digits(2, hour) || !r.Accept(':') || !r.Digits(2, minute)) return std::nullopt;
    if (r.Accept(':')) {
      if (!r.Digits(2, second)) return std::nullopt;
      if (r.Accept('.')) {
        int digits = 0;
        while (!r.AtEnd() && text[r.pos] >= '0' && text[r.pos] <= '9') {
          // Seven digits is one tick; a longer fraction is refused rather than rounded.
          if (++digits > 7) return std::nullopt;
          fraction = fraction * 10 + (text[r.pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales the fraction to ticks: ".12" is read as 12 and multiplied by ten five times,
        // giving 1,200,000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  std::int64_t ticks = TicksFromDate(year, month, day) + hour * TimeSpan::TicksPerHour +
                       minute * TimeSpan::TicksPerMinute + second * TicksPerSecond + fraction;

  if (r.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);
  // A zone suffix is accepted only after a time, so "2026-12-30Z" is refused.
  if (!hasTime) return std::nullopt;
  if (r.Accept('Z')) {
    if (!r.AtEnd()) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
  }
  bool negative = false;
  if (r.Accept('-')) {
    negative = true;
  } else if (!r.Accept('+')) {
    return std::nullopt;
  }
  int offsetHours = 0, offsetMinutes = 0;
  if (!r.Digits(2, offsetHours)) return std::nullopt;
  // Accepts "+02:00", "+0200" and "+02"; the minutes stay 0 in the last form.
  if (r.Accept(':')) {
    if (!r.Digits(2, offsetMinutes)) return std::nullopt;
  } else if (!r.AtEnd() && !r.Digits(2, offsetMinutes)) {
    return std::nullopt;
  }
  if (!r.AtEnd() || offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
  std::int64_t offset = (offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
  // An offset is how far local time is ahead of UTC, so it is subtracted: 10:00+02:00 is 08:00
  // UTC. Unlike ToUniversalTime, a result outside the range is refused, not clamped.
  std::int64_t utc = ticks - (negative ? -offset : offset);
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  // A text with an offset names an instant; it reads back as that instant in this zone.
  return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace Engine
