#pragma once
#include <cstdint>

// Which of the mini games a row of the mini-game table is (its Type column).
enum class MiniGameType : std::int32_t {
  MiniGame3 = 2,  // the tower climb
  MiniGame4 = 4,  // the pipe puzzle
};
