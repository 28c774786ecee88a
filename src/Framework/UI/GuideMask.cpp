/*
 * Draws a darkening frame around a hole and lets taps through only inside it. FocusOn shapes the
 * hole child, RefreshHole turns that child's bounds into two corners, and OnPopulateMesh builds
 * the frame from them. Init must run before FocusOn, which otherwise finds no hole and hides the
 * overlay.
 */
#include "Framework/UI/GuideMask.h"

#include "Core/GameObject.h"
#include "UI/Canvas.h"
#include "UI/RectTransformUtility.h"

namespace {
// Compared with squared distances, so a corner has to move about 0.00001 units to count.
constexpr float MinHoleChange = 1e-10f;

float SquaredLength(Engine::Vector2 v) { return v.x * v.x + v.y * v.y; }
}  // namespace

void GuideMask::Init() {
  Engine::Transform* child = transform()->Find(HoleName);
  hole_ = child != nullptr ? dynamic_cast<Engine::RectTransform*>(child) : nullptr;
  self_ = this;
  Hide();
}

void GuideMask::Hide() { gameObject()->SetActive(false); }

void GuideMask::FocusOn(Engine::RectTransform* target) {
  gameObject()->SetActive(true);
  Engine::Canvas* host = canvas();
  Engine::RectTransform* hole = hole_.Get();
  if (target == nullptr || host == nullptr || hole == nullptr) {
    Hide();
    return;
  }
  const Engine::Vector2 screen = host->WorldToScreenPoint(target->position());
  Engine::Vector2 local;
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), screen, host->camera(), local)) {
    Hide();
    return;
  }
  // Anchors are set before the position, offsets and size, which are measured against them. The
  // local position comes last and replaces the copied one, since the target may sit under another
  // parent.
  hole->SetAnchorMax(target->anchorMax());
  hole->SetAnchorMin(target->anchorMin());
  hole->SetAnchoredPosition(target->anchoredPosition());
  hole->SetOffsetMax(target->offsetMax());
  hole->SetOffsetMin(target->offsetMin());
  hole->SetPivot(target->pivot());
  hole->SetSizeDelta(target->sizeDelta());
  hole->SetLocalPosition(Engine::Vector3(local.x, local.y, 0.0f));
  // The hole child is tracked, not the control passed in, so Target() returns the hole.
  target_ = hole;
  RefreshHole();
}

void GuideMask::RefreshHole() {
  // Zero corners close the hole to a point at the origin, and the frame then covers the whole
  // overlay.
  Engine::Vector2 min{0.0f};
  Engine::Vector2 max{0.0f};
  Engine::RectTransform* target = target_.Get();
  if (target != nullptr && target->gameObject()->activeSelf()) {
    const Engine::Rect bounds = Engine::RectTransform::CalculateRelativeBounds(*transform(), *target);
    min = bounds.min();
    max = bounds.max();
  }
  // The comparison is with the corners last taken, so slow drift adds up until it passes the
  // threshold.
  if (SquaredLength(min - holeMin_) < MinHoleChange && SquaredLength(max - holeMax_) < MinHoleChange) return;
  holeMin_ = min;
  holeMax_ = max;
  SetVerticesDirty();
}

void GuideMask::OnPopulateMesh(Engine::Mesh& mesh) {
  mesh.Clear();
  const Engine::Rect r = rectTransform()->rect();
  const float w = r.width / 2.0f;
  const float h = r.height / 2.0f;
  // Indices 0, 3, 5 and 7 are the overlay's corners; 1, 2, 4 and 6 are the hole's. The triangle
  // pairs below fill the bottom, right, top and left sides in that order.
  const Engine::Vector2 corners[] = {
      {-w, -h}, {holeMin_.x, holeMin_.y}, {holeMax_.x, holeMin_.y}, {w, -h},
      {holeMax_.x, holeMax_.y}, {w, h}, {holeMin_.x, holeMax_.y}, {-w, h},
  };
  for (const Engine::Vector2& p : corners) mesh.vertices.push_back(Engine::Vertex{p, color(), Engine::Vector2{0.0f}});
  // A frame of eight triangles from the overlay's edges to the hole.
  static constexpr int Triangles[8][3] = {{0, 1, 2}, {2, 3, 0}, {3, 2, 4}, {4, 5, 3},
                                          {6, 7, 5}, {5, 4, 6}, {7, 6, 1}, {1, 0, 7}};
  for (const auto& t : Triangles) mesh.AddTriangle(t[0], t[1], t[2]);
}

// True means the overlay takes the tap. Without a hole child it takes every tap.
bool GuideMask::IsRaycastLocationValid(const Engine::Vector2& screen, const Engine::Camera* camera) const {
  const Engine::RectTransform* hole = hole_.Get();
  return hole == nullptr || !Engine::RectTransformUtility::RectangleContainsScreenPoint(*hole, screen, camera);
}
