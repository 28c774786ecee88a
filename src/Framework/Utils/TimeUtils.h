#pragma once
#include <cstdint>
#include <string>

#include "Runtime/DateTime.h"

// The game's only source of the current time; every day is a UTC day. Reads the engine's clock,
// so tests and the headless runner set the date.
class TimeUtils {
 public:
  static Engine::DateTime UtcNow();
  // Whole seconds from now to t, truncated toward zero; negative when t is past.
  static std::int32_t SecondsUntil(const Engine::DateTime& t);
  // t moved by whole or part days; a result beyond either end of the calendar stops there
  // instead of throwing (table dates and durations are not checked against it).
  static Engine::DateTime AddDaysClamped(const Engine::DateTime& t, double days);

  // Today as the half-open UTC range [TodayStart, TodayEnd): midnight to the next midnight.
  static void RefreshTodayRange();
  static Engine::DateTime TodayStart();
  static Engine::DateTime TodayEnd();
  // TodayStart <= t < TodayEnd, after a refresh.
  static bool IsToday(const Engine::DateTime& t);

  // The time left until t: hours, minutes, seconds below 25 hours (so the hours reach 24),
  // else days, hours, minutes; both formats are build settings.
  static std::string FormatCountdown(const Engine::DateTime& t);
  // The same text for a number of seconds left.
  static std::string FormatCountdownSeconds(std::int32_t seconds);
  static std::string FormatTimeLeftToday();

 private:
  static Engine::DateTime todayStart_;
  static Engine::DateTime todayEnd_;
};
