#pragma once
#include <cstdint>

// The one door through which gameplay counters reach the task systems: each operation names a
// game event and forwards it to the task managers, which buffer it while a run is in progress.
// No state of its own. Producers call only this class, never the task managers.
class EventDispatcher {
 public:
  EventDispatcher() = delete;

  // A hero gained a level; the activities count level-ups, whichever hero it was.
  static void OnHeroLevelUp(std::int64_t heroId);
  // n merges of equipment (three copies each) into the next quality; raised also for none.
  static void OnEquipMerge(std::int32_t n);
};
