/*
 * Reads the engine clock in UTC, tells which dates fall on the current UTC day and writes
 * countdown texts. The day's bounds are shared static fields that the functions using them refresh
 * first, so they follow the clock past midnight. Countdowns go from a date to saturated whole
 * seconds and then to a pattern from the build settings.
 */
#include "Framework/Utils/TimeUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/IntUtils.h"
#include "Runtime/Clock.h"

Engine::DateTime TimeUtils::todayStart_;
Engine::DateTime TimeUtils::todayEnd_;

namespace {

constexpr std::int32_t kDaysFormFrom = 90000;  // 25 hours

std::string Format(const std::string& format, std::int32_t a, std::int32_t b, std::int32_t c) {
  try {
    // The pattern is known only at run time, so a bad one throws here; the plain a:b:c form then
    // takes its place.
    return fmt::format(fmt::runtime(format), a, b, c);
  } catch (const std::exception& e) {
    DebugUtils::LogError(fmt::format("Countdown format '{}' is invalid: {}", format, e.what()));
    return fmt::format("{}:{}:{}", a, b, c);
  }
}

}  // namespace

Engine::DateTime TimeUtils::UtcNow() { return Engine::Clock::UtcNow(); }

std::int32_t TimeUtils::SecondsUntil(const Engine::DateTime& t) {
  // Integer division truncates toward zero, as the countdown wants; clamp so far dates cannot overflow.
  return IntUtils::SaturateToInt32((t - UtcNow()).Ticks() / Engine::TimeSpan::TicksPerSecond);
}

Engine::DateTime TimeUtils::AddDaysClamped(const Engine::DateTime& t, double days) {
  try {
    return t.AddDays(days);
  } catch (const std::out_of_range&) {
    return days < 0 ? Engine::DateTime::MinValue() : Engine::DateTime::MaxValue();
  }
}

void TimeUtils::RefreshTodayRange() {
  Engine::DateTime start = Engine::DateTime::SpecifyKind(UtcNow().Date(), Engine::DateTimeKind::Utc);
  todayStart_ = start;
  todayEnd_ = start.AddTicks(Engine::TimeSpan::TicksPerDay);
}

Engine::DateTime TimeUtils::TodayStart() {
  RefreshTodayRange();
  return todayStart_;
}

Engine::DateTime TimeUtils::TodayEnd() {
  RefreshTodayRange();
  return todayEnd_;
}

bool TimeUtils::IsToday(const Engine::DateTime& t) {
  RefreshTodayRange();
  // Half-open: the midnight that ends the day already belongs to tomorrow.
  return todayStart_ <= t && t < todayEnd_;
}

std::string TimeUtils::FormatCountdown(const Engine::DateTime& t) { return FormatCountdownSeconds(SecondsUntil(t)); }

std::string TimeUtils::FormatCountdownSeconds(std::int32_t s) {
  const auto& settings = BuildSettings::Get();
  if (s < kDaysFormFrom) {
    std::int32_t hours = s / 3600;
    // For 3725 seconds: 1 hour, 62 - 60 = 2 minutes, 5 seconds. Hours run up to 24 here, as 89999
    // gives 24, 59, 59.
    std::int32_t minutes = s / 60 - hours * 60;
    return Format(settings.CountdownHoursMinutesSeconds, hours, minutes, s % 60);
  }
  // 90000 seconds give 1 day, 25 % 24 = 1 hour and 0 minutes.
  return Format(settings.CountdownDaysHoursMinutes, s / 86400, (s / 3600) % 24, (s / 60) % 60);
}

std::string TimeUtils::FormatTimeLeftToday() { return FormatCountdown(TodayEnd()); }
