#include "UI/Canvas.h"

#include <algorithm>

#include "Core/GameObject.h"
#include "Render/Screen.h"
#include "UI/CanvasBatcher.h"
#include "UI/RectTransformUtility.h"

namespace Engine {

void Canvas::Awake() {
  rectTransform();
  CanvasBatcher::Install();
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

Camera* Canvas::camera() const {
  if (settings_.renderMode == CanvasRenderMode::ScreenSpace) return nullptr;
  return worldCamera_ ? worldCamera_.Get() : Camera::main();
}

float Canvas::scaleFactor() const {
  if (settings_.scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(settings_.constantScaleFactor, 1e-4f);
  const Vector2 ref = glm::max(settings_.referenceResolution, Vector2(1.0f));
  const Vector2 ratio = Screen::size() / ref;
  return std::min(ratio.x, ratio.y);
}

bool Canvas::isRootCanvas() const {
  const GameObject* p = gameObject()->parent();
  return p == nullptr || p->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || settings_.renderMode != CanvasRenderMode::ScreenSpace || !isRootCanvas()) return;
  const float s = scaleFactor();
  const Vector2 size = Screen::size() / s;
  // Set only what differs: a change re-lays the whole tree out.
  if (rt->localScale() != Vector3(s, s, 1.0f)) rt->SetLocalScale(Vector3(s, s, 1.0f));
  if (rt->localRotation() != glm::identity<Quaternion>()) rt->SetLocalRotation(glm::identity<Quaternion>());
  if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchorMax(rt->anchorMin());
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
  const Vector3 centre(Screen::size() * 0.5f, 0.0f);
  if (glm::any(glm::notEqual(rt->position(), centre))) rt->SetPosition(centre);
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& screen) const {
  Vector2 local(0.0f);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), screen, camera(), local);
  return local;
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) const {
  const Camera* cam = camera();
  if (cam == nullptr) return Vector2(world);
  return Vector2(cam->WorldToScreenPoint(world));
}

Vector2 Canvas::CanvasToScreenPoint(const Vector2& local) const {
  return WorldToScreenPoint(rectTransform()->TransformPoint(Vector3(local, 0.0f)));
}

}  // namespace Engine
