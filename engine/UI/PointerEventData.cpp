/*
 * Converts a pointer's current or press position from screen pixels into a rect's local space,
 * using the camera of the canvas found from that rect.
 */
#include "UI/PointerEventData.h"

#include "UI/Canvas.h"
#include "UI/RectTransformUtility.h"

namespace Engine {

namespace {

bool ToLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
  const Canvas* canvas = rect.GetComponentInParent<Canvas>(true);
  // Without a canvas the conversion is still made, with a null camera.
  const Camera* camera = canvas != nullptr ? canvas->camera() : nullptr;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
}

}  // namespace

bool PointerEventData::LocalPositionIn(const RectTransform& rect, Vector2& local) const {
  return ToLocal(rect, position, local);
}

bool PointerEventData::LocalPressPositionIn(const RectTransform& rect, Vector2& local) const {
  return ToLocal(rect, pressPosition, local);
}

}  // namespace Engine
