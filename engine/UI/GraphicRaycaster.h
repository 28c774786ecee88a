#pragma once
// Finds what the pointer is over: the topmost graphic that is a raycast target, among the
// active canvases with their own sort order (roots, and nested ones that override sorting) from
// the highest sort order down (ties: the one drawn last first), and within a canvas from the
// last drawn back, so hits follow the draw order. A graphic counts where the screen point lies in its
// rect, inside every enabled RectMask above it (a scroll view's viewport hides what it clips),
// and where every RaycastFilter on its object lets the point through. Inactive subtrees,
// disabled graphics and everything under an enabled CanvasGroup (on the object or any object
// above) whose blocksRaycasts is false are never hit: the point goes through to what lies below.
// A group that is not interactable still blocks; the controls under it refuse the input.
#include "Math/Vector.h"

namespace Engine {

class Graphic;

class GraphicRaycaster {
 public:
  // The topmost hit, or null.
  static Graphic* Raycast(const Vector2& screen);
};

}  // namespace Engine
