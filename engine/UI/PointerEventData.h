#pragma once
// What the event system knows of one pointer during a press, handed to every pointer handler.
// Positions are screen pixels (lower left, y up); LocalPositionIn converts one into a rect's
// local space through that rect's canvas, so handlers work in canvas units whatever the scale.
// The object handles read null once their object is gone. Valid only during the call.
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Math/Vector.h"

namespace Engine {

class Graphic;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};
  // Since this pointer's previous event.
  Vector2 delta{0.0f};
  Vector2 pressPosition{0.0f};
  // The topmost raycast target under the pointer at this event; null over nothing.
  Ref<Graphic> hit;
  // The object that got the pointer down (or, without a down handler, the click handler).
  Ref<GameObject> pointerPress;
  // The object the pointer went down on, whatever handled it.
  Ref<GameObject> rawPointerPress;
  // The drag handler for this press, and whether the drag has begun.
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  // Cleared when a drag takes the press over: no click follows.
  bool eligibleForClick = false;
  // The object under the pointer that enter and exit were last sent for.
  Ref<GameObject> pointerEnter;

  // `position` in `rect`'s local space; false when the rect's plane is edge-on to its camera.
  bool LocalPositionIn(const RectTransform& rect, Vector2& local) const;
  // The same for pressPosition.
  bool LocalPressPositionIn(const RectTransform& rect, Vector2& local) const;
};

}  // namespace Engine
