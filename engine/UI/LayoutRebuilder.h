#pragma once
// Runs the layout of a tree: first every ContentSizeFitter takes its preferred size (children
// before parents), then every LayoutGroup places its children (parents before children). It
// serves RectTransform's layout hook, so RectTransform::ForceRebuildLayoutImmediate(rect) lays
// out now and RectTransform::MarkLayoutForRebuild(rect) in the frame's Layout phase; a rect
// under a layout group is laid out from the topmost group above it. Layout groups and fitters
// mark themselves when enabled and when their children or size change; a change that they
// cannot see (a child's new text) needs a mark. Inactive subtrees are left as they are.
#include "Core/RectTransform.h"

namespace Engine {

class LayoutGroup;

class LayoutRebuilder {
 public:
  // Registers the layout hook, once (layout groups and fitters do it when they wake).
  static void Install();
  static void Rebuild(RectTransform& rect);
  // What a layout takes as the object's size along `axis` (0 = x, 1 = y): a LayoutElement's
  // preferred size, else its layout group's, else its text's, else its rect's.
  static float PreferredSize(RectTransform& rect, int axis);
  // The enabled layout group of the parent that places `rect` and sets its size along `axis`;
  // null when none does.
  static LayoutGroup* SizingGroup(const RectTransform& rect, int axis);
  // The children a layout group places: active, not being destroyed, with a rect transform,
  // not ignoring layout.
  static void LayoutChildren(const RectTransform& parent, std::vector<RectTransform*>& out);
  // Places `child` along `axis`: `position` from the parent rect's left (x) or top (y) edge,
  // with `size`; anchors go to that edge. Only changed values are set.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
};

}  // namespace Engine
