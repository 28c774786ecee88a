#include "UI/RectMask.h"

#include <limits>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "UI/Canvas.h"

namespace Engine {

namespace {

// Through the canvas the mask is drawn on (its root's camera, for a nested canvas); none
// outside a canvas or without a rect.
std::optional<Rect> ScreenRectOf(const RectMask& mask) {
  const auto* rt = dynamic_cast<const RectTransform*>(mask.transform());
  const Canvas* canvas = mask.GetComponentInParent<Canvas>(true);
  if (rt == nullptr || canvas == nullptr) return std::nullopt;
  const Camera* camera = canvas->camera();  // looked up once: the main camera is searched for
  Vector2 lo(std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest());
  for (const Vector3& c : rt->GetWorldCorners()) {
    const Vector2 p = camera != nullptr ? Vector2(camera->WorldToScreenPoint(c)) : Vector2(c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace

Rect RectMask::screenRect() const { return ScreenRectOf(*this).value_or(Rect{}); }

std::optional<Rect> RectMask::ClipRectFor(const Transform* node) {
  std::optional<Rect> clip;
  for (const Transform* t = node; t != nullptr; t = t->parent()) clip = IntersectMasksOn(*t->gameObject(), clip);
  return clip;
}

std::optional<Rect> RectMask::IntersectMasksOn(const GameObject& go, std::optional<Rect> clip) {
  // By index, not GetComponents: the walkers call this for every object, each frame or event.
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    const auto* mask = dynamic_cast<const RectMask*>(go.GetComponentAt(i));
    if (mask == nullptr || !mask->enabled()) continue;
    const std::optional<Rect> r = ScreenRectOf(*mask);
    if (!r) continue;
    clip = clip ? clip->Intersect(*r) : *r;
  }
  return clip;
}

}  // namespace Engine
