#pragma once
#include <cstdint>

// The timed activities, by the Id of their configuration row.
enum class ActivityIDEnum : std::int64_t {
  Opening = 1,
  AscendantRoad = 2,
  LimitedActivityChapter = 3,
  LimitedActivityGemTotal = 4,
  LimitedActivityBallTotal = 5,
  Monopoly = 6,
};
