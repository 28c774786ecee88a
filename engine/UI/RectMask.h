#pragma once
// Clips what is drawn under its object to its rect (a scroll view's viewport): graphics below
// it are drawn with the clip rect, and ones wholly outside are not drawn at all. Nested masks
// clip to the shared area. The canvas batcher and the raycaster meet the masks as they walk
// down the tree and narrow the clip with IntersectMasksOn, so draws and hits clip alike.
// The clip is the screen-aligned bounds of the rect, seen through the camera of the root canvas
// above it, so rotate a masked tree only in the plane by multiples of 90 degrees. A mask that
// is not inside a canvas clips nothing.
#include <optional>

#include "Core/Script.h"
#include "Math/Rect.h"

namespace Engine {

class GameObject;
class Transform;

class RectMask : public Script<RectMask> {
 public:
  // The mask's rect in screen pixels (lower left, y up); empty without a canvas or rect.
  Rect screenRect() const;
  // The clip that applies to `node` from the enabled masks on it and above it; none when no
  // mask clips it.
  static std::optional<Rect> ClipRectFor(const Transform* node);
  // `clip` (none: nothing clips yet) narrowed by the enabled masks on `go` itself.
  static std::optional<Rect> IntersectMasksOn(const GameObject& go, std::optional<Rect> clip);
};

}  // namespace Engine
