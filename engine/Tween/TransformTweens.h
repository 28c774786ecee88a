#pragma once
// Tweens of a transform's properties, each a Tweens::To over the property's getter and setter:
// the start value is read when the tween starts, and the tween is bound to the transform's
// object, so it dies with it. Null targets give an empty handle. Rotation tweens the z angle in
// degrees, numerically from the start angle (no wrapping), as 2D turns expect.
#include "Core/RectTransform.h"
#include "Core/Transform.h"
#include "Tween/Tweens.h"

namespace Engine {

class TransformTweens {
 public:
  static Tween LocalPosition(Transform* t, Vector3 end, float duration) {
    return Tweens::To(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
  }
  static Tween Position(Transform* t, Vector3 end, float duration) {
    return Tweens::To(t, &Transform::position, &Transform::SetPosition, end, duration);
  }
  static Tween LocalScale(Transform* t, Vector3 end, float duration) {
    return Tweens::To(t, &Transform::localScale, &Transform::SetLocalScale, end, duration);
  }
  static Tween LocalRotationZ(Transform* t, float degrees, float duration) {
    return Tweens::To(
        t, [](const Transform& x) { return x.localEulerAngles().z; },
        [](Transform& x, float z) {
          Vector3 e = x.localEulerAngles();
          e.z = z;
          x.SetLocalEulerAngles(e);
        },
        degrees, duration);
  }
  static Tween AnchoredPosition(RectTransform* t, Vector2 end, float duration) {
    return Tweens::To(t, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
  }
  static Tween AnchorMin(RectTransform* t, Vector2 end, float duration) {
    return Tweens::To(t, &RectTransform::anchorMin, &RectTransform::SetAnchorMin, end, duration);
  }
  static Tween AnchorMax(RectTransform* t, Vector2 end, float duration) {
    return Tweens::To(t, &RectTransform::anchorMax, &RectTransform::SetAnchorMax, end, duration);
  }
};

}  // namespace Engine
