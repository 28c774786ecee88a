/*
 * Scrolls a content rect vertically by pointer drag, by inertia or by code, all through
 * MoveContent, which keeps the content between its two end places. OnBeginDrag records the anchors
 * that OnDrag measures from; while the drag lasts, LateUpdate samples the content's speed, and
 * after OnEndDrag it spends that speed as a glide. Positions are compared in the viewport's local
 * space, but the move is applied to the content's anchored y.
 */
#include "UI/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Core/GameObject.h"
#include "Runtime/Time.h"

namespace Engine {

ScrollView::ScrollView(const ScrollView& other)
    : Script(other), settings_(other.settings_), content_(other.content_), viewport_(other.viewport_),
      onValueChanged_(other.onValueChanged_) {}

RectTransform* ScrollView::viewport() const {
  if (viewport_) return viewport_.Get();
  return dynamic_cast<RectTransform*>(transform());
}

float ScrollView::contentHeight() const { return content_ ? content_->rect().height : 0.0f; }
float ScrollView::viewportHeight() const {
  const RectTransform* v = viewport();
  return v != nullptr ? v->rect().height : 0.0f;
}

float ScrollView::ContentBottom() const {
  const RectTransform* v = viewport();
  float lo = std::numeric_limits<float>::max();
  for (const Vector3& c : content_->GetWorldCorners()) lo = std::min(lo, v->InverseTransformPoint(c).y);
  return lo;
}

float ScrollView::verticalNormalizedPosition() const {
  const RectTransform* v = viewport();
  if (!content_ || v == nullptr) return 0.0f;
  const float hidden = contentHeight() - viewportHeight();
  if (hidden <= 0.0f) return 1.0f;
  return (v->rect().y - ContentBottom()) / hidden;
}

float ScrollView::MoveContent(float dy) {
  const RectTransform* v = viewport();
  if (!content_ || v == nullptr) return 0.0f;
  // The content's bottom goes from the top-aligned place (position 1) up to the viewport's
  // bottom (position 0); a short content has only the top-aligned place.
  const float viewBottom = v->rect().y;
  const float hidden = contentHeight() - viewportHeight();
  const float topAligned = viewBottom - hidden;
  const float bottom = ContentBottom();
  // Clamps the bottom edge, then returns to a relative move. With viewBottom -50 and hidden 200
  // the bottom may lie from -250 to -50, so a bottom of -240 and dy -30 move only -10. For short
  // content hidden is negative and topAligned lies above viewBottom; the max keeps the clamp's
  // bounds in order and leaves one place.
  const float move = std::clamp(bottom + dy, topAligned, std::max(viewBottom, topAligned)) - bottom;
  if (move != 0.0f) {
    Vector2 p = content_->anchoredPosition();
    p.y += move;
    content_->SetAnchoredPosition(p);
  }
  return move;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  const RectTransform* v = viewport();
  if (!content_ || v == nullptr) return;
  const float hidden = contentHeight() - viewportHeight();
  const float p = std::clamp(position, 0.0f, 1.0f);
  // Short content takes position 1 whatever was asked. With the viewport's bottom at -50 and
  // hidden 200, position 0.25 wants the content's bottom at -100.
  const float wanted = v->rect().y - (hidden > 0.0f ? p : 1.0f) * hidden;
  MoveContent(wanted - ContentBottom());
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = 0.0f; }

void ScrollView::OnBeginDrag(PointerEventData& data) {
  const RectTransform* v = viewport();
  if (!content_ || v == nullptr || !data.LocalPressPositionIn(*v, pressLocal_)) return;
  dragging_ = true;
  velocity_ = 0.0f;
  // The content's own position, not an edge: content that grows or shrinks under the drag
  // (rows added to a list) keeps its place under the pointer.
  dragStartY_ = content_->anchoredPosition().y;
  lastY_ = dragStartY_;
}

void ScrollView::OnDrag(PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || !data.LocalPositionIn(*viewport(), local)) return;
  // Measured from the start of the drag, not from the last event: a pointer that overshoots an end
  // must come back to that end before the content moves again.
  const float wanted = dragStartY_ + (local.y - pressLocal_.y);
  if (MoveContent(wanted - content_->anchoredPosition().y) != 0.0f) onValueChanged_.Raise(normalizedPosition());
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = 0.0f;
}

void ScrollView::LateUpdate() {
  if (!content_ || viewport() == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  if (dragging_) {
    // The speed of the last frames, smoothed, for the glide after the release.
    const float y = content_->anchoredPosition().y;
    // The newest speed weighs dt * 10: half at 0.05 s, and all of it from 0.1 s on, where the cap
    // stops the mix from overshooting.
    velocity_ = glm::mix(velocity_, (y - lastY_) / dt, std::min(dt * 10.0f, 1.0f));
    lastY_ = y;
    return;
  }
  if (!settings_.inertia || std::abs(velocity_) < settings_.stopSpeed) {
    velocity_ = 0.0f;
    return;
  }
  // The power makes the slowdown independent of frame rate: two frames of 0.5 s multiply to the
  // same factor as one of 1 s.
  velocity_ *= std::pow(settings_.decelerationRate, dt);
  const float want = velocity_ * dt;
  const float moved = MoveContent(want);
  // An end reached stops the glide.
  if (std::abs(moved - want) > 1e-4f) velocity_ = 0.0f;
  if (moved != 0.0f) onValueChanged_.Raise(normalizedPosition());
}

}  // namespace Engine
