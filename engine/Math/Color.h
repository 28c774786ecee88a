#pragma once
// A colour as four floats 0..1 (r, g, b, a), straight (not premultiplied) alpha. Graphics and
// vertices carry it; back ends convert to bytes when they draw.
#include <cstdint>

#include "Math/Vector.h"

namespace Engine {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
}  // namespace Colors

// The same colour with another alpha.
inline Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}
// From bytes, e.g. ColorFromBytes(255, 128, 0).
inline Color ColorFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return Color(r, g, b, a) / 255.0f;
}

}  // namespace Engine
