#pragma once
// A hit-test filter: a component on a graphic's object that implements it decides whether a
// point inside the graphic's rect counts as a hit (an overlay with a hole lets taps through
// the hole to what lies below). Asked by the raycaster only for points already in the rect.
#include "Math/Vector.h"

namespace Engine {

class Camera;

class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  // `screen` in pixels (lower left, y up); `camera` is the canvas's, null for screen space.
  virtual bool IsRaycastLocationValid(const Vector2& screen, const Camera* camera) const = 0;
};

}  // namespace Engine
