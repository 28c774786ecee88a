/*
 * Kills the old tween before the reset, then loops a fresh leg.
 */
#include "Framework/UI/LoopingTween.h"

void LoopingTween::OnEnable() {
  tween_.Kill(false);
  ResetTarget();
  tween_ = MakeLeg().SetEase(ease).SetLoops(-1, loopType());
}

void LoopingTween::OnDisable() {
  tween_.Kill(false);
  tween_ = {};
}
