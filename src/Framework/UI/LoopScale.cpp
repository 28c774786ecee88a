/*
 * Caches its own transform on waking and spreads one number over three axes for the reset and the
 * leg.
 */
#include "Framework/UI/LoopScale.h"

#include "Tween/TransformTweens.h"

void LoopScale::Awake() { target_ = transform(); }

void LoopScale::ResetTarget() {
  if (Engine::Transform* t = target_.Get()) t->SetLocalScale(Engine::Vector3(startValue));
}

Engine::Tween LoopScale::MakeLeg() {
  return Engine::TransformTweens::LocalScale(target_.Get(), Engine::Vector3(endValue), time);
}
