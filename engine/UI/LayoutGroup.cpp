/*
 * Decides when a layout group needs a new layout. Enabling marks it at once, and LateUpdate marks
 * it when a hash of its rect size and placed children differs from the stored one.
 */
#include "UI/LayoutGroup.h"

#include <functional>

#include "Core/GameObject.h"
#include "UI/LayoutRebuilder.h"

namespace Engine {

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

void LayoutGroup::Awake() {
  rectTransform();
  LayoutRebuilder::Install();
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = rectTransform()) RectTransform::MarkLayoutForRebuild(rt);
}

std::size_t LayoutGroup::Signature() const {
  const RectTransform* rt = rectTransform();
  std::vector<RectTransform*> children;
  LayoutRebuilder::LayoutChildren(*rt, children);
  const Vector2 size = rt->rect().size();
  std::size_t h = std::hash<float>()(size.x) * 31 + std::hash<float>()(size.y);
  // Multiplying at each step makes the hash depend on sibling order, so reordering children also
  // triggers a layout.
  for (const RectTransform* c : children) h = h * 1000003u + c->GetInstanceId().index * 7u + c->GetInstanceId().generation;
  return h;
}

void LayoutGroup::LateUpdate() {
  const std::size_t s = Signature();
  if (s == signature_) return;
  signature_ = s;
  SetDirty();
}

// Reads the enum as rows of three: value 5 gives column 2 and row 1, hence (1.0, 0.5).
Vector2 LayoutGroup::AlignmentFraction(TextAnchor alignment) {
  const int i = static_cast<int>(alignment);
  return Vector2(static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f);
}

}  // namespace Engine
