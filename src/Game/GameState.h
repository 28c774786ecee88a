#pragma once
#include <cstdint>

// The state of a run; stored as its integer in the run snapshot.
enum class GameState : std::int32_t {
  Loading = 0,
  RpgShow = 1,
  Rpg = 2,
  Puzzle = 3,
  Rogue = 4,
  MiniGame = 5,
  Revive = 6,
  Win = 7,
  Lose = 8,
};
