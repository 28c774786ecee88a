#pragma once
// The wave panel of the HUD: the wave's number out of the chapter's waves, one marker and one
// progress bar per battle of the wave (the battle bar fills with the enemies killed) and an
// overall bar that moves on by one battle after each won battle. The bar tweens run under the
// game speed. Rebuilding (ShowWave) kills a running overall-bar tween first.
#include <cstdint>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Tween/Tween.h"
#include "UI/Image.h"

class BarTrans;
class LocalizedTextFormatted;

class WavePanel : public Engine::Script<WavePanel> {
 public:
  // The markers span x = MarkerStartX .. MarkerStartX + MarkerSpan; n markers step by span / n.
  static constexpr float MarkerStartX = -95.0f;
  static constexpr float MarkerSpan = 240.0f;
  // How long a battle bar takes to show a kill.
  static constexpr float BattleProgressSeconds = 0.2f;

  WavePanel() = default;
  WavePanel(const WavePanel&) = default;

  Engine::Ref<LocalizedTextFormatted> waveTxt;
  Engine::Ref<BarTrans> waveBar;
  Engine::Ref<Engine::Transform> waveAimTrans;
  Engine::Ref<Engine::Transform> waveArriveTrans;
  Engine::Ref<Engine::Image> waveAimImg;
  Engine::Ref<BarTrans> waveArriveBar;

  // Draws wave waveIndex (0-based) of waveCount with one marker and bar per battle.
  void ShowWave(std::int32_t waveIndex, std::int32_t waveCount, std::vector<std::int32_t> enemiesPerBattle);
  // Tweens the current battle's bar to `killed`; nothing outside the list of bars.
  void SetBattleProgress(std::int32_t killed);
  // Moves on to the next battle: the overall bar tweens to (battle / battles) over `duration`.
  void NextBattle(float duration);

  std::int32_t WaveCount() const { return waveCount_; }
  std::int32_t CurrentBattle() const { return currentBattle_; }
  const std::vector<Engine::Ref<BarTrans>>& BattleBars() const { return battleBars_; }
  const Engine::Tween& OverallTween() const { return overallTween_; }

 private:
  std::int32_t waveCount_ = 0;
  std::vector<std::int32_t> enemiesPerBattle_;
  std::int32_t currentBattle_ = 0;
  std::vector<Engine::Ref<BarTrans>> battleBars_;
  Engine::Tween overallTween_;
};
