/*
 * Resizes a rect as part of the layout work: enabling, a new mode or a size mismatch seen in
 * LateUpdate marks the layout for rebuild, while Fit sets the size. Fit and LateUpdate both ask
 * Owns first, so an axis sized by a parent group is neither set nor a cause for another rebuild.
 */
#include "UI/ContentSizeFitter.h"

#include "Core/GameObject.h"
#include "Runtime/Log.h"
#include "UI/LayoutGroup.h"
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

bool ContentSizeFitter::Owns(int axis) {
  if (!Fits(axis)) return false;
  const LayoutGroup* group = LayoutRebuilder::SizingGroup(*rectTransform(), axis);
  if (group == nullptr) return true;
  // One flag serves both axes, so a second axis in conflict is not logged.
  if (!reportedParent_) {
    reportedParent_ = true;
    Debug::Log("ContentSizeFitter on '" + gameObject()->name() + "': the layout group on its parent '" +
                   group->gameObject()->name() + "' sets its " + (axis == 0 ? "width" : "height") +
                   "; the group's size is kept",
               LogType::Warning);
  }
  return false;
}

void ContentSizeFitter::Fit() {
  RectTransform* rt = rectTransform();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Owns(axis)) continue;
    // Width (axis 0) is set before the height is asked for, so a preferred height that depends on
    // the width sees the new one.
    const float size = LayoutRebuilder::PreferredSize(*rt, axis);
    if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

void ContentSizeFitter::LateUpdate() {
  RectTransform* rt = rectTransform();
  for (int axis = 0; axis < 2; ++axis) {
    if (Owns(axis) && LayoutRebuilder::PreferredSize(*rt, axis) != rt->rect().size()[axis]) {
      // One mark serves both axes, so the check stops at the first mismatch.
      RectTransform::MarkLayoutForRebuild(rt);
      return;
    }
  }
}

}  // namespace Engine
