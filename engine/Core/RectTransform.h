#pragma once
// A transform for UI: a rectangle placed in its parent's rect by anchors. anchorMin/anchorMax
// are fractions (0..1) of the parent's rect; the rect's size is the anchors' span plus
// sizeDelta; its pivot (fractions of its own rect) sits at anchoredPosition from the anchors'
// reference point. The local position follows from these and is recomputed whenever they or the
// parent's rect change; setting the local position moves anchoredPosition. Under a parent
// without a rect, the parent's rect is an empty one at its origin.
// Add it to an object while building it: it replaces the plain transform (see GameObject).
#include <array>
#include <functional>

#include "Core/Transform.h"
#include "Math/Rect.h"

namespace Engine {

class RectTransform : public Script<RectTransform, Transform> {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  // The object's rect transform, made (in place of its plain transform) when it has none.
  static RectTransform* Ensure(GameObject& go);

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  const Vector2& pivot() const { return pivot_; }
  // Moves the rect around the pivot's place (anchoredPosition is kept).
  void SetPivot(const Vector2& v);
  // The lower-left and upper-right corners relative to the anchors' corners.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors, as layouts do.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The resolved rect in local space: its lower-left corner is -pivot * size.
  Rect rect() const;
  // The corners in local / world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetLocalPosition(const Vector3& position) override;

  // The bounds of `target`'s rect and the rects below it, in `relativeTo`'s local space (a
  // scroll view's content in its viewport).
  static Rect CalculateRelativeBounds(const Transform& relativeTo, const RectTransform& target);

  // Asks every registered layout hook to rebuild the layout of `rect` now (the layout groups
  // register one). Without hooks it does nothing.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Asks for a rebuild in the frame's layout phase (coalesced per rect).
  static void MarkLayoutForRebuild(RectTransform* rect);
  using LayoutHook = std::function<void(RectTransform&)>;
  // Hooks stay until removed; the token removes one.
  static int AddLayoutHook(LayoutHook hook);
  static void RemoveLayoutHook(int token);
  // The frame's layout phase: rebuilds the marked rects that are still alive.
  static void RebuildMarkedLayouts();
  // Forgets the marks (a fresh engine); the hooks stay.
  static void ClearMarkedLayouts();

 protected:
  void OnParentChanged() override;

 private:
  Rect ParentRect() const;
  // The local position from the anchors; the rects below follow.
  void Reposition();

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 anchoredPosition_{0.0f};
  Vector2 sizeDelta_{100.0f};
  Vector2 pivot_{0.5f};
};

}  // namespace Engine
