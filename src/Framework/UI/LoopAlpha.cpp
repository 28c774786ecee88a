/*
 * Finds the graphic once on waking; each reset and each fade leg then acts on it.
 */
#include "Framework/UI/LoopAlpha.h"

#include "UI/GraphicTweens.h"

void LoopAlpha::Awake() { graphic_ = GetComponent<Engine::Graphic>(); }

void LoopAlpha::ResetTarget() {
  if (Engine::Graphic* g = graphic_.Get()) g->SetAlpha(startValue);
}

Engine::Tween LoopAlpha::MakeLeg() { return Engine::GraphicTweens::Alpha(graphic_.Get(), endValue, time); }
