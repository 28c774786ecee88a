#include "UI/ContentSizeFitter.h"

#include "Core/GameObject.h"
#include "UI/LayoutRebuilder.h"

namespace Engine {

RectTransform* ContentSizeFitter::rectTransform() const {
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

void ContentSizeFitter::Awake() {
  rectTransform();
  LayoutRebuilder::Install();
}

void ContentSizeFitter::OnEnable() { RectTransform::MarkLayoutForRebuild(rectTransform()); }

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  horizontalFit_ = mode;
  RectTransform::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  verticalFit_ = mode;
  RectTransform::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = rectTransform();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Fits(axis)) continue;
    const float size = LayoutRebuilder::PreferredSize(*rt, axis);
    if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

void ContentSizeFitter::LateUpdate() {
  RectTransform* rt = rectTransform();
  for (int axis = 0; axis < 2; ++axis) {
    if (Fits(axis) && LayoutRebuilder::PreferredSize(*rt, axis) != rt->rect().size()[axis]) {
      RectTransform::MarkLayoutForRebuild(rt);
      return;
    }
  }
}

}  // namespace Engine
