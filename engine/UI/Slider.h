#pragma once
// A value between minValue and maxValue (0..1 by default), set by pressing or dragging along
// the slider from left to right, or by code. SetValue raises onValueChanged(value) when the
// value changes; SetValueWithoutNotify does not. Values are clamped to the range. The fill
// rect spans its parent from the left edge to the value (its anchors are set); the handle
// rect sits at the value. The pointer is measured in the fill rect's parent (else the
// handle's, else the slider's own rect).
#include "Runtime/Event.h"
#include "UI/Selectable.h"

namespace Engine {

class Slider : public Script<Slider, Selectable>, public DragHandler {
 public:
  Slider() = default;
  Slider(const Slider&) = default;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // (value - min) / (max - min); 0 for an empty range.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // The value is clamped into the new range without notice.
  void SetRange(float minValue, float maxValue);
  Event<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& data);

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Event<float> onValueChanged_;
};

}  // namespace Engine
