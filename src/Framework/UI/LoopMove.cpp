/*
 * Caches its own transform on waking; each reset and each leg then works in local position.
 */
#include "Framework/UI/LoopMove.h"

#include "Tween/TransformTweens.h"

void LoopMove::Awake() { target_ = transform(); }

void LoopMove::ResetTarget() {
  if (Engine::Transform* t = target_.Get()) t->SetLocalPosition(startValue);
}

Engine::Tween LoopMove::MakeLeg() { return Engine::TransformTweens::LocalPosition(target_.Get(), endValue, time); }
