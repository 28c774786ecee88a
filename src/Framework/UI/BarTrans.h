#pragma once
// The progress bar of every screen: the fill (BarMask) is as wide as the full bar (BarImg)
// times the shown value's place in [Min, Max], clamped to [0, 1]; an optional handle sits at
// the fill's end. Nothing is drawn from the value until a range with Max > Min is set.
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Text.h"

class BarTrans : public Engine::Script<BarTrans> {
 public:
  BarTrans() = default;
  BarTrans(const BarTrans&) = default;

  // In this argument order; requires max > min.
  void SetRange(float max, float value, float min);
  // Ignored while Min >= Max.
  void SetValue(float value);
  void RefreshBar();

  float Value() const { return value_; }
  float Min() const { return min_; }
  float Max() const { return max_; }

  Engine::Ref<Engine::RectTransform> BarImg;
  Engine::Ref<Engine::RectTransform> BarMask;
  Engine::Ref<Engine::RectTransform> Handle;
  // Written by the bar's owners (an actor view writes its HP text here).
  Engine::Ref<Engine::Text> Txt;

 private:
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 0.0f;
};
