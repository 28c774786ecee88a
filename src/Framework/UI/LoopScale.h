#pragma once
// Pulses its object's uniform local scale back and forth between two values while enabled
// (see LoopingTween); the value is used on all three axes.
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Framework/UI/LoopingTween.h"

class LoopScale : public Engine::Script<LoopScale, LoopingTween> {
 public:
  LoopScale() = default;
  LoopScale(const LoopScale&) = default;

  float startValue = 1.0f;
  float endValue = 1.0f;

 protected:
  void Awake() override;
  void ResetTarget() override;
  Engine::Tween MakeLeg() override;
  Engine::LoopType loopType() const override { return Engine::LoopType::Yoyo; }

 private:
  Engine::Ref<Engine::Transform> target_;
};
