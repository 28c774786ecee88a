#pragma once
#include <cstdint>

// The claw board's phase; recorded in the run snapshot only.
enum class PuzzleState : std::int32_t {
  Loading = 0,
  Playing = 1,
  Calculate = 2,
  Complete = 3,
};
