#pragma once
// One vertex of a mesh: position (local units, or screen pixels once batched), colour and
// texture coordinate (0..1, v up, as in Sprite; renderers flip v to their own convention).
#include "Math/Color.h"

namespace Engine {

struct Vertex {
  Vector2 position{0.0f};
  Color color = Colors::White;
  Vector2 uv{0.0f};

  bool operator==(const Vertex&) const = default;
};

}  // namespace Engine
