#include "Runtime/Clock.h"

#include <chrono>
#include <mutex>

namespace Engine {

namespace {

constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;  // 1970-01-01 in ticks

struct ClockSlot {
  std::mutex mutex;
  std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
};

ClockSlot& Slot() {
  static ClockSlot slot;
  return slot;
}

std::shared_ptr<IClock> Installed() {
  ClockSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  return slot.clock;
}

}  // namespace

DateTime SystemClock::UtcNow() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime Clock::UtcNow() { return Installed()->UtcNow(); }

void Clock::Set(std::shared_ptr<IClock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  ClockSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.clock = std::move(clock);
}

// The reference stays valid until the next Set; the frame loop and tests only swap clocks
// between frames.
IClock& Clock::Current() { return *Installed(); }

}  // namespace Engine
