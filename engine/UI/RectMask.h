#pragma once
// Clips what is drawn under its object to its rect (a scroll view's viewport): graphics below
// it are drawn with the clip rect, and ones wholly outside are not drawn at all. Nested masks
// clip to the shared area. The raycaster applies the same rect to hits through ClipRectFor.
// The clip is the screen-aligned bounds of the rect, so rotate a masked tree only in the plane
// by multiples of 90 degrees.
#include <optional>

#include "Core/Script.h"
#include "Math/Rect.h"

namespace Engine {

class Transform;

class RectMask : public Script<RectMask> {
 public:
  // The mask's rect in screen pixels (lower left, y up); empty without a canvas or rect.
  Rect screenRect() const;
  // The clip that applies to `node` from the enabled masks on it and above it; none when no
  // mask clips it.
  static std::optional<Rect> ClipRectFor(const Transform* node);
};

}  // namespace Engine
