/*
 * Checks that the process-wide clock can be swapped for a hand-driven one and put back, and that
 * the system clock reports UTC in step with std::time.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "Runtime/Clock.h"

using Engine::Clock;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::ManualClock;
using Engine::TimeSpan;

TEST(ClockTest, InstalledClockServesTheWholeProcessUntilReset) {
  auto manual = std::make_shared<ManualClock>(DateTime(2026, 12, 30, 7, 0, 0, DateTimeKind::Utc));
  Clock::Set(manual);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 12, 30, 7, 0, 0));
  manual->Advance(TimeSpan::FromMinutes(90));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 12, 30, 8, 30, 0));
  EXPECT_EQ(&Clock::Current(), manual.get());

  // Null brings the system clock back. The installed clock is process-wide, so without this reset
  // later tests would read the manual one.
  Clock::Set(nullptr);
  EXPECT_NE(dynamic_cast<Engine::SystemClock*>(&Clock::Current()), nullptr);
}

// The system clock agrees with the C library's idea of now, in UTC.
TEST(ClockTest, SystemClockIsUtcAndMatchesTheCLibrary) {
  Engine::SystemClock clock;
  std::time_t before = std::time(nullptr);
  DateTime now = clock.UtcNow();
  std::time_t after = std::time(nullptr);
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  const DateTime epoch(1970, 1, 1);
  // Integer division drops the fraction, matching the whole seconds of std::time.
  auto seconds = static_cast<std::time_t>((now - epoch).Ticks() / TimeSpan::TicksPerSecond);
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
}
