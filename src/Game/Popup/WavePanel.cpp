/*
 * Rebuilds the wave display and animates its bars. ShowWave resets the battle index and creates a
 * marker and a bar per battle; SetBattleProgress then moves the bar at that index, and NextBattle
 * advances the index together with the overall bar. ShowWave has to come first, since the other
 * two work on the lists it fills.
 */
#include "Game/Popup/WavePanel.h"

#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/UI/BarTrans.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/GameManager.h"
#include "Tween/Tweens.h"

namespace {

// The wave number and the wave count are written the same way.
std::string FormatWaveValue(std::int32_t value) { return std::to_string(value); }

}  // namespace

void WavePanel::ShowWave(std::int32_t waveIndex, std::int32_t waveCount, std::vector<std::int32_t> enemiesPerBattle) {
  waveCount_ = waveCount;
  enemiesPerBattle_ = std::move(enemiesPerBattle);
  currentBattle_ = 0;
  if (LocalizedTextFormatted* text = waveTxt.Get()) text->SetValues(FormatWaveValue(waveIndex + 1), FormatWaveValue(waveCount));

  // Killed before the reset, or a tween left from the previous wave would overwrite the zeroed
  // bar.
  overallTween_.Kill();
  if (BarTrans* bar = waveBar.Get()) bar->SetRange(1.0f, 0.0f, 0.0f);

  UIExtentions::DestroyChildren(waveAimTrans.Get());
  UIExtentions::DestroyChildren(waveArriveTrans.Get());
  battleBars_.clear();

  const std::size_t n = enemiesPerBattle_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Three battles step by 240 / 3 = 80, which puts the markers at x = -95, -15 and 65. With no
    // battles the loop does not run, so n is never zero here.
    const float x = MarkerSpan / static_cast<float>(n) * static_cast<float>(i) + MarkerStartX;
    if (Engine::Image* marker = UIExtentions::InstantiateShownAs(waveAimImg.Get(), waveAimTrans.Get())) {
      marker->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    }
    BarTrans* bar = UIExtentions::InstantiateShownAs(waveArriveBar.Get(), waveArriveTrans.Get());
    if (bar == nullptr) continue;
    const Engine::RectTransform* full = bar->BarImg.Get();
    // The bar is shifted left of its marker by half the width of its image; without an image it
    // sits at the marker's x.
    const float halfWidth = full != nullptr ? full->rect().width * 0.5f : 0.0f;
    bar->transform()->SetLocalPosition({x - halfWidth, 0.0f, 0.0f});
    bar->SetRange(static_cast<float>(enemiesPerBattle_[i]), 0.0f, 0.0f);
    battleBars_.emplace_back(bar);
  }
}

void WavePanel::SetBattleProgress(std::int32_t killed) {
  // NextBattle after the last battle moves the index past the list, and kills reported then change
  // no bar.
  if (currentBattle_ < 0 || currentBattle_ >= static_cast<std::int32_t>(battleBars_.size())) return;
  BarTrans* bar = battleBars_[static_cast<std::size_t>(currentBattle_)].Get();
  if (bar == nullptr) return;
  const float max = static_cast<float>(enemiesPerBattle_[static_cast<std::size_t>(currentBattle_)]);
  Engine::Ref<BarTrans> target(bar);
  // Linked to the bar, so a rebuild that destroys it also ends its tween.
  GameExtension::RegisterTween(Engine::Tweens::Value(bar->Value(), static_cast<float>(killed), BattleProgressSeconds,
                                                     [target, max](float v) {
                                                       if (BarTrans* live = target.Get()) live->SetRange(max, v, 0.0f);
                                                     })
                                   .SetLink(bar->gameObject()));
}

void WavePanel::NextBattle(float duration) {
  // Advanced before the null check, so the battle index stays right even in a panel without an
  // overall bar.
  currentBattle_ += 1;
  BarTrans* bar = waveBar.Get();
  if (bar == nullptr) return;
  const std::size_t n = enemiesPerBattle_.size();
  // A wave without battles is full at once.
  const float to = n > 0 ? static_cast<float>(currentBattle_) / static_cast<float>(n) : 1.0f;
  Engine::Ref<BarTrans> target(bar);
  // Only one tween may drive the overall bar. The new one starts from the bar's present value, so
  // an interrupted move goes on without a jump; with four battles the second call aims at 2 / 4 =
  // 0.5.
  overallTween_.Kill();
  overallTween_ = GameExtension::RegisterTween(Engine::Tweens::Value(bar->Value(), to, duration,
                                                                     [target](float v) {
                                                                       if (BarTrans* live = target.Get()) {
                                                                         live->SetRange(1.0f, v, 0.0f);
                                                                       }
                                                                     })
                                                   .SetLink(gameObject()));
}
