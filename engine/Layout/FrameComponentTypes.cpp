// The frames of nodes (a plain transform, a rect) and the camera, as layouts name them.
#include "Core/RectTransform.h"
#include "Core/Transform.h"
#include "Layout/EngineDeclarations.h"
#include "Render/Camera.h"

void Engine::Declarations::DeclareFrameComponentTypes() {
  using R = ComponentRegistry;
  R::Declare<Transform>("Transform")
      .Field("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Field("localScale", &Transform::localScale, &Transform::SetLocalScale);
  // Anchors and pivot before the size and position that are measured from them.
  R::Declare<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Field("localScale", &Transform::localScale, &Transform::SetLocalScale);

  R::Declare<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
      .Field("isMain", &Camera::isMain, &Camera::SetMain);
}
