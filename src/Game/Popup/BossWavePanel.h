#pragma once
// The boss panel of the HUD's last wave: one bar of the boss's shown HP. Its tween is not under
// the game speed: it runs at real speed, also while the run is paused.
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Tween/Tween.h"

class BarTrans;

class BossWavePanel : public Engine::Script<BossWavePanel> {
 public:
  // How long the bar takes to reach a new value.
  static constexpr float TweenSeconds = 0.2f;

  BossWavePanel() = default;
  BossWavePanel(const BossWavePanel&) = default;

  Engine::Ref<BarTrans> waveBar;

  // A full bar at `max`.
  void SetBossMax(float max);
  // Kills the running tween and tweens the bar from its value to `value`.
  void TweenBossValue(float value);

  float BossMax() const { return bossMax_; }

 private:
  float bossMax_ = 0.0f;
  Engine::Tween tween_;
};
