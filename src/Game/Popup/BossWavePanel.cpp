#include "Game/Popup/BossWavePanel.h"

#include "Core/GameObject.h"
#include "Framework/UI/BarTrans.h"
#include "Tween/Tweens.h"

void BossWavePanel::SetBossMax(float max) {
  bossMax_ = max;
  if (BarTrans* bar = waveBar.Get()) bar->SetRange(max, max, 0.0f);
}

void BossWavePanel::TweenBossValue(float value) {
  tween_.Kill();
  BarTrans* bar = waveBar.Get();
  if (bar == nullptr) return;
  Engine::Ref<BarTrans> target(bar);
  const float max = bossMax_;
  // Not under the game speed: the boss bar follows the hits also while the run is paused.
  tween_ = Engine::Tweens::Value(bar->Value(), value, TweenSeconds,
                                 [target, max](float v) {
                                   if (BarTrans* live = target.Get()) live->SetRange(max, v, 0.0f);
                                 })
               .SetUpdate(true)
               .SetLink(gameObject());
}
