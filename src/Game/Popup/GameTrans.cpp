/*
 * Draws the battle HUD from values passed in and hands button clicks to the game, the pause popup
 * or the debug panel. The currency counters and speed icons are matched to their data by list
 * position, so the order in which the scene fills those lists matters. The wave and boss panels
 * replace each other: showing one hides the other.
 */
#include "Game/Popup/GameTrans.h"

#include <string>

#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/DebugUtils.h"
#include "Game/GameManager.h"
#include "Game/Popup/BossWavePanel.h"
#include "Game/Popup/GamePopupTrans.h"
#include "Game/Popup/PauseGame.h"
#include "Game/Popup/WavePanel.h"

namespace {

// The cast accepts any index, so the switch filters out values that are no counter currency,
// Special among them.
bool IsCurrencyIndex(std::size_t k) {
  switch (static_cast<BuffCurrency>(k)) {
    case BuffCurrency::Red:
    case BuffCurrency::Blue:
    case BuffCurrency::Green:
    case BuffCurrency::White:
      return true;
    case BuffCurrency::Special:
      break;
  }
  return false;
}

}  // namespace

// The index serves as item position, template position and currency value at once. An item without
// an icon is skipped whole, so its count text is not updated either.
void GameTrans::RefreshCurrencies(const CurrencyCountMap& held) {
  for (std::size_t k = 0; k < currencyItems.size(); ++k) {
    const CurrencyItem& item = currencyItems[k];
    Engine::Image* icon = item.iconImg.Get();
    if (icon == nullptr || k >= currencyIconTemplate.size() || !IsCurrencyIndex(k)) continue;
    const Engine::Image* iconTemplate = currencyIconTemplate[k].Get();
    if (iconTemplate == nullptr) continue;
    icon->SetSprite(iconTemplate->sprite());
    const auto* count = held.Find(static_cast<BuffCurrency>(k));
    if (Engine::Text* text = item.countTxt.Get()) text->SetText(std::to_string(count != nullptr ? *count : 0));
  }
}

void GameTrans::ShowSpeedIcon(std::int32_t index) {
  for (std::size_t i = 0; i < speedImgList.size(); ++i) {
    if (Engine::Image* img = speedImgList[i].Get()) UIExtentions::SetShown(img, static_cast<std::int32_t>(i) == index);
  }
}

// The panel is activated before its wave is drawn. Hiding the boss panel does not depend on a wave
// panel being present.
void GameTrans::ShowWavePanel(std::int32_t waveIndex, std::int32_t waveCount,
                              const std::vector<std::int32_t>& enemiesPerBattle) {
  WavePanel* wave = wavePanel.Get();
  if (wave != nullptr) UIExtentions::Show(wave);
  if (BossWavePanel* boss = bossWavePanel.Get()) UIExtentions::Hide(boss);
  if (wave != nullptr) wave->ShowWave(waveIndex, waveCount, enemiesPerBattle);
}

void GameTrans::ShowBossWavePanel(float bossMax) {
  BossWavePanel* boss = bossWavePanel.Get();
  if (boss != nullptr) UIExtentions::Show(boss);
  if (WavePanel* wave = wavePanel.Get()) UIExtentions::Hide(wave);
  if (boss != nullptr) boss->SetBossMax(bossMax);
}

// Showing the popup is enough: its own OnEnable requests the pause.
void GameTrans::OnSettingClick() {
  GamePopupTrans* popups = GamePopupTrans::ExistingInstance();
  if (popups == nullptr) return;
  if (PauseGame* pause = popups->pauseGame.Get()) pause->Show();
}

void GameTrans::OnSpeedClick() {
  if (GameManager* game = GameManager::ExistingInstance()) game->OnClickChangeSpeed();
}

void GameTrans::OnDebugClick() { DebugUtils::ShowDebugPanel(); }
