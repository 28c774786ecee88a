/*
 * Places rectangles relative to their parent's rectangle. Anchors, pivot, size delta and anchored
 * position are the stored inputs: rect() derives the size from them on each call, while the
 * setters end in Reposition, which writes the local position and goes on into the children.
 * Writing the local position directly works backwards and updates the anchored position. A shared
 * registry holds the layout hooks and the rects marked for a rebuild.
 */
#include "Core/RectTransform.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Core/GameObject.h"
#include "Runtime/Log.h"

namespace Engine {

namespace {

struct LayoutRegistry {
  std::vector<std::pair<int, RectTransform::LayoutHook>> hooks;
  std::vector<Ref<RectTransform>> marked;
  int nextToken = 1;
};

LayoutRegistry& Layouts() {
  static LayoutRegistry registry;
  return registry;
}

}  // namespace

RectTransform* RectTransform::Ensure(GameObject& go) {
  if (auto* rt = dynamic_cast<RectTransform*>(go.transform())) return rt;
  return go.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  return p != nullptr ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // With a parent width of 200, anchors at 0.25 and 0.75 and a size delta of 20, the width is 200
  // * 0.5 + 20 = 120. A pivot of 0.5 then puts x at -60, because the rect is measured from the
  // pivot.
  const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Reposition() {
  const Rect parentRect = ParentRect();
  const Vector2 reference = parentRect.min() + parentRect.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
  // Calls the base version, since the override below would recompute anchoredPosition_ from the
  // result. The depth is kept.
  Transform::SetLocalPosition(Vector3(reference + anchoredPosition_, localPosition().z));
  const GameObject* go = gameObject();
  if (go == nullptr) return;
  // The children's reference points depend on this rect, so they must follow; the descent stops at
  // a child whose transform is not a RectTransform.
  for (std::size_t i = 0; i < go->childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(go->GetChild(i)->transform())) child->Reposition();
  }
}

void RectTransform::OnParentChanged() {
  Transform::OnParentChanged();
  Reposition();
}

void RectTransform::SetLocalPosition(const Vector3& position) {
  const Rect parentRect = ParentRect();
  const Vector2 reference = parentRect.min() + parentRect.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
  // The inverse of Reposition, so a later Reposition arrives at this same position. The children
  // need no update, as rect() does not depend on the position.
  anchoredPosition_ = Vector2(position) - reference;
  Transform::SetLocalPosition(position);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  Reposition();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  Reposition();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  Reposition();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  Reposition();
}
void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  Reposition();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 change = v - offsetMin();
  // Moves the lower edges and leaves the upper ones in place. With size 100 and pivot 0.5, a
  // change of 10 gives size 90 and shifts the position by 5: the lower edge goes from -50 to -40,
  // the upper stays at 50.
  sizeDelta_ -= change;
  anchoredPosition_ += change * (Vector2(1.0f) - pivot_);
  Reposition();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 change = v - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Reposition();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const int a = std::clamp(axis, 0, 1);
  // Solves the size formula of rect() for the delta: size 120 in a parent of 200 with an anchor
  // span of 0.5 gives 20.
  sizeDelta_[a] = size - ParentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
  Reposition();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f), Vector3(r.x + r.width, r.y + r.height, 0.0f),
          Vector3(r.x + r.width, r.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

namespace {

void GrowBounds(const Matrix4x4& toRelative, const Transform& node, Vector2& lo, Vector2& hi) {
  if (auto* rt = dynamic_cast<const RectTransform*>(&node)) {
    for (const Vector3& c : rt->GetWorldCorners()) {
      const Vector2 p(toRelative * Vector4(c, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    const Transform* child = node.GetChild(i);
    // An inactive child is left out with its whole subtree, but the target itself counts even when
    // inactive.
    if (child->gameObject()->activeSelf()) GrowBounds(toRelative, *child, lo, hi);
  }
}

}  // namespace

Rect RectTransform::CalculateRelativeBounds(const Transform& relativeTo, const RectTransform& target) {
  // Starts inverted, so the first corner replaces both limits; the target always supplies four
  // corners.
  Vector2 lo(std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest());
  GrowBounds(relativeTo.worldToLocalMatrix(), target, lo, hi);
  return Rect::MinMax(lo, hi);
}

void RectTransform::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect == nullptr) return;
  Ref<RectTransform> alive(rect);
  // A copy: a hook may add or remove hooks.
  const auto hooks = Layouts().hooks;
  // A hook removed during this pass is still called in it, and one added waits for the next.
  for (const auto& entry : hooks) {
    if (!alive) return;
    const auto& hook = entry.second;
    Guarded("layout rebuild", [&] { hook(*rect); });
  }
}

void RectTransform::MarkLayoutForRebuild(RectTransform* rect) {
  if (rect == nullptr) return;
  auto& marked = Layouts().marked;
  if (std::find(marked.begin(), marked.end(), Ref<RectTransform>(rect)) == marked.end()) marked.emplace_back(rect);
}

int RectTransform::AddLayoutHook(LayoutHook hook) {
  LayoutRegistry& r = Layouts();
  // Tokens are not reused after a removal, so an old token cannot remove a newer hook.
  r.hooks.emplace_back(r.nextToken, std::move(hook));
  return r.nextToken++;
}

void RectTransform::RemoveLayoutHook(int token) {
  std::erase_if(Layouts().hooks, [token](const auto& h) { return h.first == token; });
}

void RectTransform::ClearMarkedLayouts() { Layouts().marked.clear(); }

void RectTransform::RebuildMarkedLayouts() {
  // A rebuild that marks more is served next frame.
  std::vector<Ref<RectTransform>> marked = std::move(Layouts().marked);
  // A moved-from vector has no guaranteed content, so it is emptied before hooks can mark more.
  Layouts().marked.clear();
  for (const auto& rect : marked) {
    if (rect) ForceRebuildLayoutImmediate(rect.Get());
  }
}

}  // namespace Engine
