#pragma once
// The shared life of the components that loop a tween while they are enabled (LoopAlpha,
// LoopMove, LoopRotate, LoopScale, RestartMove): each caches its target when it wakes; each
// enable kills the tween left from before (without completing it), puts the target back to
// the start value and starts an endless tween to the end value over `time` seconds with
// `ease`; each disable kills the tween (without completing it). So the tween exists exactly
// while the component is enabled, and an enable always plays from the start value.
#include "Core/Script.h"
#include "Tween/Ease.h"
#include "Tween/Tween.h"

class LoopingTween : public Engine::Script<LoopingTween> {
 public:
  // Seconds of one leg (start to end).
  float time = 1.0f;
  Engine::Ease ease = Engine::Ease::Linear;

  // The running tween; inactive while the component is disabled.
  const Engine::Tween& tween() const { return tween_; }

 protected:
  LoopingTween() = default;
  LoopingTween(const LoopingTween&) = default;

  void OnEnable() override;
  void OnDisable() override;

  // Puts the target at the start value.
  virtual void ResetTarget() = 0;
  // One leg to the end value over `time`, bound to the target; empty without a target.
  virtual Engine::Tween MakeLeg() = 0;
  virtual Engine::LoopType loopType() const = 0;

 private:
  Engine::Tween tween_;
};
