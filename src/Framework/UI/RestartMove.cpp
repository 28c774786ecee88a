/*
 * Gives the looping move its target, its jump back to startValue and its leg to endValue over
 * time.
 */
#include "Framework/UI/RestartMove.h"

#include "Tween/TransformTweens.h"

void RestartMove::Awake() { target_ = transform(); }

void RestartMove::ResetTarget() {
  if (Engine::Transform* t = target_.Get()) t->SetLocalPosition(startValue);
}

Engine::Tween RestartMove::MakeLeg() { return Engine::TransformTweens::LocalPosition(target_.Get(), endValue, time); }
