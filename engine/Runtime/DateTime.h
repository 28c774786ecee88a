#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/TimeSpan.h"

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time: 100 ns ticks since 0001-01-01 00:00:00, with a kind. Comparison looks at
// the ticks only, as the game's runtime does.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {}
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified, int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;
  int DayOfWeek() const;  // 0 Sunday ... 6 Saturday
  DateTime Date() const;  // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  // Throw std::out_of_range when the result falls outside MinValue..MaxValue. Fractional
  // amounts are rounded to whole milliseconds, half away from zero.
  DateTime Add(TimeSpan span) const;
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(std::int64_t ticks) const;

  // Local times are converted with the process's time zone.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  // The 64-bit binary form: ticks in the low 62 bits, bit 62 for UTC; a local time is its UTC
  // ticks with bit 63 set. FromBinary throws std::out_of_range for a tick count beyond MaxValue.
  std::int64_t ToBinary() const;
  static DateTime FromBinary(std::int64_t data);

  // The ISO 8601 round-trip text: 2026-12-30T07:54:30.1234567Z, the fraction without trailing
  // zeros (left out when zero), "Z" for UTC, the offset for local, nothing for unspecified.
  std::string ToIsoString() const;
  // Reads the round-trip text back (also date-only texts and texts without a fraction).
  // A trailing "Z" gives UTC, an offset gives a local time, no suffix an unspecified time.
  static std::optional<DateTime> ParseIso(const std::string& text);

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Engine
