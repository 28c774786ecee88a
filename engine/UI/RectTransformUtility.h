#pragma once
// Screen points against rect transforms. A null camera means a screen-space canvas, whose world
// units are screen pixels; with a camera the point is cast along the view axis onto the rect's
// plane. Screen points are pixels from the lower left, y up.
#include "Core/RectTransform.h"
#include "Render/Camera.h"

namespace Engine {

class RectTransformUtility {
 public:
  // The point in `rect`'s local space; false (and `local` untouched) when the rect's plane is
  // edge-on to the view.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                 const Camera* camera, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const Camera* camera);
};

}  // namespace Engine
