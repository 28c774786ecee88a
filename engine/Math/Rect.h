#pragma once
// An axis-aligned rectangle: its lower-left corner (x, y) and its size, y up. A rect with a
// negative size is empty. Used for rect transforms, sprites (in pixels) and clip rects.
#include <algorithm>

#include "Math/Vector.h"

namespace Engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect MinMax(Vector2 min, Vector2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return width <= 0.0f || height <= 0.0f; }

  // Lower and left edges are inside, upper and right edges outside, so tiled rects never
  // both claim a point.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // True when the two share an area (touching edges do not count).
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The shared area; empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    const Vector2 lo = glm::max(min(), o.min());
    const Vector2 hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace Engine
