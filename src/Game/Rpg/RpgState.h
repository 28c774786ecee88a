#pragma once
#include <cstdint>

// The wave fight's state; recorded in the run snapshot, never read back.
enum class RpgState : std::int32_t {
  Loading = 0,
  HeroShow = 1,
  EnemyShow = 2,
  Waiting = 3,
  HeroTurn = 4,
  EnemyTurn = 5,
  CollectPuzzleCurrency = 6,
  Lose = 7,
};
