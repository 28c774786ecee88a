#pragma once
// Fades the graphic on its object back and forth between two alphas while enabled (see
// LoopingTween); the colour itself is kept.
#include "Core/Ref.h"
#include "Framework/UI/LoopingTween.h"
#include "UI/Graphic.h"

class LoopAlpha : public Engine::Script<LoopAlpha, LoopingTween> {
 public:
  LoopAlpha() = default;
  LoopAlpha(const LoopAlpha&) = default;

  float startValue = 1.0f;
  float endValue = 0.0f;

 protected:
  void Awake() override;
  void ResetTarget() override;
  Engine::Tween MakeLeg() override;
  Engine::LoopType loopType() const override { return Engine::LoopType::Yoyo; }

 private:
  Engine::Ref<Engine::Graphic> graphic_;
};
