/*
 * Maps a value in a range to anchors of a fill and a handle, and pointer positions back to a
 * value. Pointer input goes through FollowPointer and SetNormalizedValue to Set, the one place
 * that clamps, stores, redraws and raises the event.
 */
#include "UI/Slider.h"

#include <algorithm>

#include "Core/GameObject.h"

namespace Engine {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // The bounds are sorted because SetRange accepts a minimum above the maximum, while std::clamp
  // needs them in order.
  const float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  const bool changed = v != value_;
  // Stored and drawn before the event, so a listener that reads the slider sees the new value.
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Raise(v);
}

float Slider::normalizedValue() const {
  return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + std::clamp(normalized, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Passing the old value back clamps it and moves the visuals: 8 becomes 5 when the range becomes
  // 0..5.
  Set(value_, false);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (fillRect_) {
    fillRect_->SetAnchorMin(Vector2(0.0f, fillRect_->anchorMin().y));
    fillRect_->SetAnchorMax(Vector2(t, fillRect_->anchorMax().y));
  }
  if (handleRect_) {
    handleRect_->SetAnchorMin(Vector2(t, handleRect_->anchorMin().y));
    handleRect_->SetAnchorMax(Vector2(t, handleRect_->anchorMax().y));
  }
}

void Slider::FollowPointer(const PointerEventData& data) {
  const RectTransform* area = nullptr;
  if (fillRect_) area = dynamic_cast<const RectTransform*>(fillRect_->parent());
  if (area == nullptr && handleRect_) area = dynamic_cast<const RectTransform*>(handleRect_->parent());
  if (area == nullptr) area = dynamic_cast<const RectTransform*>(transform());
  if (area == nullptr) return;
  Vector2 local;
  if (!data.LocalPositionIn(*area, local)) return;
  const Rect r = area->rect();
  if (r.width <= 0.0f) return;
  // r.x is the area's left edge in its own space: with x -100 and width 200, a pointer at 50 gives
  // 0.75.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

}  // namespace Engine
