#pragma once
#include <cstdint>
#include <memory>

#include "Framework/Common/SingletonComponent.h"

// The battle pass: its periods on the UTC timeline and the experience the player has in each.
// The timeline has no gaps and no ends: the periods, in order of their start, each run to the
// start of the next; the first reaches back to the earliest time and the last never ends.
// Everything it changes is in the record; it keeps only the timeline built from the table.
class BattlePassManager : public SingletonComponent<BattlePassManager> {
 public:
  BattlePassManager();
  // A copy builds its own timeline from the loaded table on first use.
  BattlePassManager(const BattlePassManager& other);
  ~BattlePassManager() override;

  // The period whose window holds the current UTC time; the first period when none does;
  // 0 when the table has no periods.
  std::int64_t GetCurrentPeriod();
  // Adds to the period's pass experience (kept within the 32-bit range). A period without a
  // row is reported and changes nothing.
  void AddPassExp(std::int64_t period, std::int32_t amount);

 protected:
  void Awake() override;

 private:
  struct Timeline;
  Timeline& Periods();

  std::unique_ptr<Timeline> timeline_;
};
