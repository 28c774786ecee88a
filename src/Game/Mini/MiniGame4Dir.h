#pragma once
#include <cstdint>

// The four sides of a pipe tile and of the board, in the order of a clockwise quarter turn:
// turning a tile once moves each of its openings to the next member (mod 4).
enum class MiniGame4Dir : std::int32_t {
  Left = 0,
  Up = 1,
  Right = 2,
  Down = 3,
};

namespace MiniGame4Dirs {
constexpr MiniGame4Dir Opposite(MiniGame4Dir d) {
  return static_cast<MiniGame4Dir>((static_cast<std::int32_t>(d) + 2) % 4);
}
// The side a tile turned `rotate` quarter turns shows for its own side `d`.
constexpr MiniGame4Dir Turned(MiniGame4Dir d, std::int32_t rotate) {
  return static_cast<MiniGame4Dir>(((static_cast<std::int32_t>(d) + rotate) % 4 + 4) % 4);
}
}  // namespace MiniGame4Dirs
