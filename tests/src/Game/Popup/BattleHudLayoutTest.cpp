/*
 * Instantiates the battle HUD, pause and revive layouts and checks that the components on their
 * roots come with the references they need. Load builds a layout under the fixture's canvas and
 * hands back the component, which the tests then operate as the game would: refresh counters, show
 * a wave, open the pause popup. Component types are declared in SetUp, before the first layout is
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Popup/BossWavePanel.h"
#include "Game/Popup/GamePopupTrans.h"
#include "Game/Popup/GameTrans.h"
#include "Game/Popup/PauseGame.h"
#include "Game/Popup/ReviveGame.h"
#include "Game/Popup/WavePanel.h"
#include "Layout/LayoutTemplate.h"
#include "PopupFixture.h"
#include "Scenes/GameComponentTypes.h"

namespace {

class BattleHudLayoutTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    GameComponentTypes::DeclareAll();
  }
  template <class View>
  View* Load(const std::string& name) {
    auto layout = Engine::LayoutTemplate::LoadNow(name);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a
    // failed load goes on as null and the caller checks it.
    EXPECT_NE(layout, nullptr) << name;
    Engine::GameObject* root = layout ? layout->Instantiate(canvas_->gameObject()) : nullptr;
    return root ? root->GetComponent<View>() : nullptr;
  }
};

TEST_F(BattleHudLayoutTest, TheHudWiresACounterForEachCurrencyWithWhiteAtNine) {
  GameTrans* hud = Load<GameTrans>("BattleHud");
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->currencyItems.size(), 10u);
  ASSERT_EQ(hud->currencyIconTemplate.size(), 10u);
  // These six places stay empty in the layout. The lists keep ten entries all the same, because
  // the currency's number is the index.
  for (std::size_t k : {0u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(hud->currencyItems[k].iconImg);
    EXPECT_FALSE(hud->currencyIconTemplate[k]);
  }
  GameTrans::CurrencyCountMap held;
  held[BuffCurrency::White] = 7;
  held[BuffCurrency::Green] = 2;
  hud->RefreshCurrencies(held);
  EXPECT_EQ(hud->currencyItems[9].countTxt->text(), "7");
  EXPECT_EQ(hud->currencyItems[3].countTxt->text(), "2");
  // Index 1 is not in the held map, and a missing currency is written as 0, not left blank.
  EXPECT_EQ(hud->currencyItems[1].countTxt->text(), "0");
  ASSERT_NE(hud->wavePanel.Get(), nullptr);
  ASSERT_NE(hud->bossWavePanel.Get(), nullptr);
  EXPECT_EQ(hud->speedImgList.size(), 2u);

  // Three battles must give three bars and three markers.
  hud->ShowWavePanel(0, 4, {2, 2, 3});
  Frames(1);
  EXPECT_EQ(hud->wavePanel->BattleBars().size(), 3u);
  EXPECT_EQ(hud->wavePanel->waveAimTrans->childCount(), 3u);
}

TEST_F(BattleHudLayoutTest, TheSettingButtonShowsThePausePopupOfTheRegistry) {
  GameTrans* hud = Load<GameTrans>("BattleHud");
  PauseGame* pause = Load<PauseGame>("PauseGame");
  ReviveGame* revive = Load<ReviveGame>("ReviveGame");
  ASSERT_TRUE(hud && pause && revive);
  EXPECT_FALSE(Shown(pause));
  EXPECT_FALSE(Shown(revive));
  EXPECT_EQ(pause->dataItems.size(), static_cast<std::size_t>(PauseGame::StatRowCount));

  auto* popups = Engine::GameObject::Create("Popups")->AddComponent<GamePopupTrans>();
  // The HUD is given no reference to the popup. It reaches it through this component, which
  // therefore has to exist before the click.
  popups->pauseGame = pause;
  hud->OnSettingClick();
  EXPECT_TRUE(Shown(pause));
  EXPECT_TRUE(Game()->IsPaused());
  pause->OnClickBack();
  EXPECT_FALSE(Game()->IsPaused());
}

}  // namespace
