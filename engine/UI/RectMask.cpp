#include "UI/RectMask.h"

#include <limits>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "UI/Canvas.h"

namespace Engine {

Rect RectMask::screenRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  const Canvas* canvas = GetComponentInParent<Canvas>(true);
  if (rt == nullptr || canvas == nullptr) return {};
  Vector2 lo(std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest());
  for (const Vector3& c : rt->GetWorldCorners()) {
    const Vector2 p = canvas->WorldToScreenPoint(c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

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
    const Rect r = mask->screenRect();
    clip = clip ? clip->Intersect(r) : r;
  }
  return clip;
}

}  // namespace Engine
