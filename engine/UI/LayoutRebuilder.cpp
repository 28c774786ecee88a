/*
 * Lays out a tree in two passes and supplies the measuring and placing helpers that groups use.
 * Rebuild climbs to the topmost connected group, fits sizes from the leaves up, then arranges from
 * the root down. During arranging, groups call back into LayoutChildren, PreferredSize and
 * SetChildAlongAxis.
 */
#include "UI/LayoutRebuilder.h"

#include <vector>

#include "Core/GameObject.h"
#include "UI/ContentSizeFitter.h"
#include "UI/LayoutElement.h"
#include "UI/LayoutGroup.h"
#include "UI/Text.h"

namespace Engine {

namespace {

// Without GetComponents' list: this runs for every node of every layout. Component 0 is the
// transform, never a layout component.
template <class T>
T* Enabled(const GameObject* go) {
  for (std::size_t i = 1; i < go->componentCount(); ++i) {
    auto* t = dynamic_cast<T*>(go->GetComponentAt(i));
    if (t != nullptr && t->enabled()) return t;
  }
  return nullptr;
}

void FitBottomUp(GameObject* go) {
  if (!go->activeSelf()) return;
  // Children go first because a fitter's size may depend on sizes its descendants have just taken.
  for (std::size_t i = 0; i < go->childCount(); ++i) FitBottomUp(go->GetChild(i));
  if (ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(go)) fitter->Fit();
}

void ArrangeTopDown(GameObject* go) {
  if (!go->activeSelf()) return;
  // The group runs before the descent because it may resize children whose own groups then arrange
  // within that new size.
  if (LayoutGroup* group = Enabled<LayoutGroup>(go)) group->Arrange();
  for (std::size_t i = 0; i < go->childCount(); ++i) ArrangeTopDown(go->GetChild(i));
}

}  // namespace

void LayoutRebuilder::Install() {
  // Every waking group calls this; without the flag each would add another hook and repeat the
  // rebuild.
  static bool installed = false;
  if (installed) return;
  installed = true;
  RectTransform::AddLayoutHook([](RectTransform& rect) { LayoutRebuilder::Rebuild(rect); });
}

// The climb stops at the first parent without an enabled group, even if another group sits higher
// up.
void LayoutRebuilder::Rebuild(RectTransform& rect) {
  // From the topmost group that places this rect.
  GameObject* root = rect.gameObject();
  while (root->parent() != nullptr && Enabled<LayoutGroup>(root->parent()) != nullptr) root = root->parent();
  // The passes test only activeSelf, so inactive ancestors must be ruled out here.
  if (!root->activeInHierarchy()) return;
  FitBottomUp(root);
  ArrangeTopDown(root);
}

float LayoutRebuilder::PreferredSize(RectTransform& rect, int axis) {
  const GameObject* go = rect.gameObject();
  if (const LayoutElement* e = Enabled<LayoutElement>(go)) {
    const float preferred = axis == 0 ? e->preferredWidth() : e->preferredHeight();
    // Each axis falls through separately, and 0 counts as set: width 0 with height -1 fixes only
    // the width.
    if (preferred >= 0.0f) return preferred;
  }
  if (LayoutGroup* group = Enabled<LayoutGroup>(go)) return group->PreferredSize()[axis];
  if (Text* text = Enabled<Text>(go)) return axis == 0 ? text->preferredWidth() : text->preferredHeight();
  return rect.rect().size()[axis];
}

LayoutGroup* LayoutRebuilder::SizingGroup(const RectTransform& rect, int axis) {
  const GameObject* go = rect.gameObject();
  const GameObject* parent = go->parent();
  if (parent == nullptr) return nullptr;
  LayoutGroup* group = Enabled<LayoutGroup>(parent);
  if (group == nullptr || !group->ControlsChildSize(axis)) return nullptr;
  if (const LayoutElement* e = Enabled<LayoutElement>(go); e != nullptr && e->ignoreLayout()) return nullptr;
  return group;
}

void LayoutRebuilder::LayoutChildren(const RectTransform& parent, std::vector<RectTransform*>& out) {
  // Old contents are discarded, so callers can reuse a vector.
  out.clear();
  const GameObject* go = parent.gameObject();
  for (std::size_t i = 0; i < go->childCount(); ++i) {
    GameObject* child = go->GetChild(i);
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (rt == nullptr) continue;
    if (const LayoutElement* e = Enabled<LayoutElement>(child); e != nullptr && e->ignoreLayout()) continue;
    out.push_back(rt);
  }
}

void LayoutRebuilder::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  // Positions count down from the top while anchors count up, so the y edge is 1.
  const float edge = axis == 0 ? 0.0f : 1.0f;
  Vector2 anchorMin = child.anchorMin();
  Vector2 anchorMax = child.anchorMax();
  Vector2 sizeDelta = child.sizeDelta();
  Vector2 anchored = child.anchoredPosition();
  anchorMin[axis] = anchorMax[axis] = edge;
  sizeDelta[axis] = size;
  const float pivot = child.pivot()[axis];
  // The anchored position refers to the pivot. For position 10, size 40 and pivot 0.5, x becomes
  // 30 and y becomes -30.
  anchored[axis] = axis == 0 ? position + size * pivot : -(position + size * (1.0f - pivot));
  if (anchorMin != child.anchorMin()) child.SetAnchorMin(anchorMin);
  if (anchorMax != child.anchorMax()) child.SetAnchorMax(anchorMax);
  if (sizeDelta != child.sizeDelta()) child.SetSizeDelta(sizeDelta);
  if (anchored != child.anchoredPosition()) child.SetAnchoredPosition(anchored);
}

}  // namespace Engine
