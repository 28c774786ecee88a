#pragma once
#include <cstdint>

#include "Main/GameManager/FeatureType.h"
#include "Main/GameManager/ItemTable.h"

// A second analytics front for stage events. Its operations do nothing in this build; the
// callers (feature unlocks, the run's start, waves, quit, win and loss) keep calling them.
class LogVelkEventManager {
 public:
  static void LogFeatureUnlock(FeatureType) {}
  static void LogStageStart(std::int64_t /*chapterId*/, std::int32_t /*enterCount*/) {}
  static void LogWaveWin(std::int64_t /*chapterId*/, std::int32_t /*enterCount*/, std::int32_t /*wave*/) {}
  static void LogStageQuit(std::int64_t /*chapterId*/, std::int32_t /*enterCount*/, std::int32_t /*wave*/) {}
  static void LogStageWin(std::int64_t /*chapterId*/, std::int32_t /*enterCount*/, std::int32_t /*wave*/,
                          const ItemTable& /*rewards*/) {}
  static void LogStageLose(std::int64_t /*chapterId*/, std::int32_t /*enterCount*/, std::int32_t /*wave*/) {}
};
