#pragma once
#include <memory>

#include "Runtime/DateTime.h"

namespace Engine {

// The source of wall-clock UTC time. One clock serves the whole process; tests and the
// headless runner install a manual one so that dates are set and advanced by hand.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public IClock {
 public:
  DateTime UtcNow() const override;
};

class ManualClock final : public IClock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime UtcNow() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(TimeSpan span) { now_ = now_ + span; }

 private:
  DateTime now_;
};

class Clock {
 public:
  static DateTime UtcNow();
  // Installs a clock; null puts the system clock back.
  static void Set(std::shared_ptr<IClock> clock);
  static IClock& Current();
};

}  // namespace Engine
