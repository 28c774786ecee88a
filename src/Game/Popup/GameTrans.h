#pragma once
// The battle HUD on the run's scene object: the counters of the battle currencies, the speed
// icons, the wave and boss panels and the settings button. GameManager drives all of it; the
// view only draws what it is given and forwards its buttons.
#include <cstdint>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Runtime/OrderedMap.h"
#include "UI/Image.h"
#include "UI/Text.h"

class RogueChoosePanel;
class RpgPanel;
class PuzzlePanel;
class WavePanel;
class BossWavePanel;

class GameTrans : public Engine::Script<GameTrans> {
 public:
  // One counter; the counter at index k of currencyItems shows the currency whose value is k.
  struct CurrencyItem {
    Engine::Ref<Engine::Image> iconImg;
    Engine::Ref<Engine::Text> countTxt;
  };
  using CurrencyCountMap = Engine::OrderedMap<BuffCurrency, std::int32_t>;

  GameTrans() = default;
  GameTrans(const GameTrans&) = default;

  Engine::Ref<RogueChoosePanel> rougeChoosePanel;
  Engine::Ref<RpgPanel> rpgPanel;
  Engine::Ref<PuzzlePanel> puzzlePanel;
  // One icon per entry of the speed list; only the current speed's is shown.
  std::vector<Engine::Ref<Engine::Image>> speedImgList;
  // Indexed by the currency's value: White needs at least 10 entries in both arrays.
  std::vector<CurrencyItem> currencyItems;
  std::vector<Engine::Ref<Engine::Image>> currencyIconTemplate;
  Engine::Ref<WavePanel> wavePanel;
  Engine::Ref<BossWavePanel> bossWavePanel;

  // Redraws every counter from `held` (a currency missing from it shows 0). An index is skipped
  // when its item or icon is missing, when it has no icon template, or when it is no currency.
  void RefreshCurrencies(const CurrencyCountMap& held);
  // Shows only the speed icon of that index (none for an index outside the list).
  void ShowSpeedIcon(std::int32_t index);
  // Wave panel on, boss panel off, and the wave drawn (WavePanel::ShowWave).
  void ShowWavePanel(std::int32_t waveIndex, std::int32_t waveCount, const std::vector<std::int32_t>& enemiesPerBattle);
  // Boss panel on with its bar full at bossMax, wave panel off.
  void ShowBossWavePanel(float bossMax);

  // --- buttons
  // Shows the pause popup of GamePopupTrans (its showing pauses the run).
  void OnSettingClick();
  // The speed button: GameManager::OnClickChangeSpeed.
  void OnSpeedClick();
  void OnDebugClick();
  void OnDebugSpeedUpClick() {}
  void ShowMiniGame() {}
};
