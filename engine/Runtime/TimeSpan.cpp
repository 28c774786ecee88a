/*
 * Converts between floating-point units and whole ticks. The From* makers share RoundedTicks, the
 * Total* getters divide as doubles and keep the fraction, and the component getters divide as
 * integers.
 */
#include "Runtime/TimeSpan.h"

#include <cstdint>
#include <stdexcept>

namespace Engine {

namespace {

// Milliseconds rounded half away from zero, as the runtime's double-taking methods do.
std::int64_t RoundedTicks(double value, double millisecondsPerUnit) {
  // Adding half a millisecond away from zero lets the truncating cast below do the rounding:
  // 1.0006 s becomes 1001.1, then 1001 ms, and -1.5 ms becomes -2.
  double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
  constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  // The negated form also throws for NaN, which fails both comparisons. The test must come before
  // the cast, because converting an out-of-range double to an integer is undefined.
  if (!(millis > -limit && millis < limit)) throw std::out_of_range("TimeSpan: value out of range");
  return static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundedTicks(days, 86'400'000.0)); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundedTicks(hours, 3'600'000.0)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundedTicks(minutes, 60'000.0)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundedTicks(seconds, 1'000.0)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundedTicks(ms, 1.0)); }

double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond); }
double TimeSpan::TotalMilliseconds() const {
  return static_cast<double>(ticks_) / static_cast<double>(TicksPerMillisecond);
}
int TimeSpan::Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
// The remainder drops what the larger unit already holds: 25 hours is 1 day and 1 hour. It keeps
// the sign, so -90 minutes reads as -1 hour and -30 minutes.
int TimeSpan::Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
int TimeSpan::Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
int TimeSpan::Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }

}  // namespace Engine
