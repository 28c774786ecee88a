/*
 * Checks the battle HUD's parts on objects built by hand: currency counters, the wave panel with
 * its bars, the boss bar and the speed icons. Wave tests follow one path: ShowWave builds a marker
 * and a bar per battle, SetBattleProgress fills the current battle's bar and NextBattle moves on
 * to the next while the overall bar advances. Bars move by tweens, so the tests wait before
 * reading an end value. Battle bars hold while the game is paused, the boss bar does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Game/Popup/BossWavePanel.h"
#include "Game/Popup/GameTrans.h"
#include "Game/Popup/WavePanel.h"
#include "PopupFixture.h"
#include "Render/Sprite.h"

namespace {

class BattleHudTest : public PopupFixture {
 protected:
  // A wave panel with a 240-wide overall bar and battle bars 40 wide.
  WavePanel* MakeWavePanel() {
    Engine::RectTransform* root = MakeRect("WavePanel", {0, 0}, {300, 100});
    auto* panel = root->gameObject()->AddComponent<WavePanel>();
    panel->waveTxt = MakeText("Title", root)->gameObject()->AddComponent<LocalizedTextFormatted>();
    // The battles of a wave share this width: with three of them the markers stand 240 / 3 = 80
    // apart. The positions expected in the tests depend on it.
    panel->waveBar = MakeBar("WaveBar", 240, root);
    panel->waveAimTrans = MakeRect("Aims", {0, 0}, {0, 0}, root);
    panel->waveArriveTrans = MakeRect("Arrives", {0, 0}, {0, 0}, root);
    Engine::RectTransform* templates = MakeRect("Templates", {0, 0}, {0, 0}, root);
    panel->waveAimImg = MakeImage("Marker", templates);
    panel->waveArriveBar = MakeBar("BattleBar", 40, templates);
    // The templates are inactive, so cells copied from them have to be switched on by the panel
    // before they can be seen.
    templates->gameObject()->SetActive(false);
    return panel;
  }
  // Reads positions in child order, which is also the order of the battles.
  static std::vector<float> LocalXs(const Engine::Transform* parent) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < parent->childCount(); ++i) xs.push_back(parent->GetChild(i)->localPosition().x);
    return xs;
  }
};

TEST_F(BattleHudTest, CountersShowTheHeldCountOfTheCurrencyOfTheirIndex) {
  auto* hud = MakeRect("Hud", {0, 0}, {100, 100})->gameObject()->AddComponent<GameTrans>();
  hud->currencyItems.resize(10);
  hud->currencyIconTemplate.resize(10);
  for (std::size_t k = 0; k < 10; ++k) {
    const std::string n = std::to_string(k);
    hud->currencyItems[k].iconImg = MakeImage("Icon" + n);
    hud->currencyItems[k].countTxt = MakeText("Count" + n);
    // The dash marks a text that the refresh never touched. A currency with nothing held is
    // written as "0", so the two cases stay apart.
    hud->currencyItems[k].countTxt->SetText("-");
    Engine::Image* icon = MakeImage("Template" + n);
    // Every template gets a sprite object of its own, so an icon can match only if it took the one
    // of its own index.
    icon->SetSprite(std::make_shared<Engine::Sprite>());
    hud->currencyIconTemplate[k] = icon;
  }
  GameTrans::CurrencyCountMap held;
  held[BuffCurrency::Red] = 3;
  held[BuffCurrency::White] = 12;
  held[BuffCurrency::Special] = 5;
  hud->RefreshCurrencies(held);

  struct Case {
    std::size_t index;
    const char* shown;  // "-": left as it was
  };
  // Red is 1 and White is 9. Indexes 2 and 3 have nothing held and show 0, while 0, 4 and 8 keep
  // their dash although their icon, text and template are all present.
  for (const Case& c : std::vector<Case>{{0, "-"}, {1, "3"}, {2, "0"}, {3, "0"}, {4, "-"}, {8, "-"}, {9, "12"}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(hud->currencyItems[c.index].countTxt->text(), c.shown);
    const bool drawn = std::string(c.shown) != "-";
    EXPECT_EQ(hud->currencyItems[c.index].iconImg->sprite() == hud->currencyIconTemplate[c.index]->sprite(), drawn);
  }
}

TEST_F(BattleHudTest, CountersSkipWhatIsMissingAndNeedTenEntriesForWhite) {
  auto* hud = MakeRect("Hud", {0, 0}, {100, 100})->gameObject()->AddComponent<GameTrans>();
  hud->currencyItems.resize(10);
  // Index 9 lies past the end of this list, so the refresh must check both sizes before it reads
  // an entry.
  hud->currencyIconTemplate.resize(9);  // no template for White
  hud->currencyItems[9].iconImg = MakeImage("WhiteIcon");
  hud->currencyItems[9].countTxt = MakeText("WhiteCount");
  hud->currencyItems[2].countTxt = MakeText("BlueCount");  // no icon: skipped
  hud->currencyIconTemplate[2] = MakeImage("BlueTemplate");
  GameTrans::CurrencyCountMap held;
  held[BuffCurrency::White] = 4;
  held[BuffCurrency::Blue] = 2;
  hud->RefreshCurrencies(held);
  // The text stays empty although 4 are held: an entry is written only when icon, text and
  // template are all there.
  EXPECT_EQ(hud->currencyItems[9].countTxt->text(), "");
  EXPECT_EQ(hud->currencyItems[2].countTxt->text(), "");
}

TEST_F(BattleHudTest, ShowWaveWritesTheNumbersAndOneMarkerAndBarPerBattle) {
  WavePanel* panel = MakeWavePanel();
  panel->ShowWave(1, 5, {2, 3, 1});
  // The wave index counts from zero and the title from one, so index 1 reads "2"; the total of 5
  // is shown as given.
  EXPECT_EQ(panel->waveTxt->formattedValue1, "2");
  EXPECT_EQ(panel->waveTxt->formattedValue2, "5");
  EXPECT_FLOAT_EQ(panel->waveBar->Max(), 1.0f);
  EXPECT_FLOAT_EQ(panel->waveBar->Value(), 0.0f);
  // Three battles share the 240 units from -95: a step of 80.
  EXPECT_EQ(LocalXs(panel->waveAimTrans.Get()), (std::vector<float>{-95, -15, 65}));
  // Each bar starts half its width before its marker.
  EXPECT_EQ(LocalXs(panel->waveArriveTrans.Get()), (std::vector<float>{-115, -35, 45}));
  ASSERT_EQ(panel->BattleBars().size(), 3u);
  // The numbers given to ShowWave become the maxima of the bars, one per battle.
  const std::vector<float> maxima{2, 3, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    const BarTrans* bar = panel->BattleBars()[i].Get();
    EXPECT_FLOAT_EQ(bar->Max(), maxima[i]);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_TRUE(Shown(bar));
  }
  // A rebuild replaces the cells (the old ones go at the end of the frame).
  panel->ShowWave(2, 5, {4});
  Frames(1);
  EXPECT_EQ(panel->waveAimTrans->childCount(), 1u);
  EXPECT_EQ(panel->waveArriveTrans->childCount(), 1u);
  EXPECT_EQ(panel->waveTxt->formattedValue1, "3");
}

TEST_F(BattleHudTest, BattleProgressFillsTheCurrentBattleBarUnderTheGameSpeed) {
  WavePanel* panel = MakeWavePanel();
  panel->ShowWave(0, 3, {2, 3});
  panel->SetBattleProgress(1);
  // A quarter of a second is enough for the bar's tween to reach its end.
  Wait(0.25f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[0]->Value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[0]->Max(), 2.0f);

  // While the run is paused the bar holds.
  Game()->SetPaused(true);
  panel->SetBattleProgress(2);
  Wait(1.0f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[0]->Value(), 1.0f);
  // The progress of 2 was set during the pause. Its tween was held, not dropped, so the bar
  // reaches 2 after the resume without another call.
  Game()->SetPaused(false);
  Game()->gameSpeed = 1.5f;
  Game()->ApplyGameSpeed();
  Wait(0.25f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[0]->Value(), 2.0f);

  // Past the last battle nothing moves.
  panel->NextBattle(0.5f);
  panel->NextBattle(0.5f);
  // With two battles the second NextBattle steps past index 1, so this progress must not reach any
  // bar.
  panel->SetBattleProgress(1);
  Wait(0.5f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[1]->Value(), 0.0f);
}

TEST_F(BattleHudTest, NextBattleMovesTheOverallBarByOneBattle) {
  WavePanel* panel = MakeWavePanel();
  panel->ShowWave(0, 3, {1, 1, 1, 1});
  // The overall bar runs from 0 to 1, so one of four battles is worth 0.25, reached here over 3
  // seconds.
  panel->NextBattle(3.0f);
  EXPECT_EQ(panel->CurrentBattle(), 1);
  Wait(1.5f);
  // Halfway through, only the open range is checked, which leaves the tween's easing free to
  // change.
  EXPECT_GT(panel->waveBar->Value(), 0.0f);
  EXPECT_LT(panel->waveBar->Value(), 0.25f);
  // Brings the total to 3.25 seconds, just past the tween's 3.
  Wait(1.75f);
  EXPECT_FLOAT_EQ(panel->waveBar->Value(), 0.25f);
  // The battle bar that fills now is the second one.
  panel->SetBattleProgress(1);
  Wait(0.25f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[1]->Value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->BattleBars()[0]->Value(), 0.0f);
}

TEST_F(BattleHudTest, RebuildingTheWaveStopsTheMovingOverallBarFirst) {
  WavePanel* panel = MakeWavePanel();
  panel->ShowWave(0, 3, {1, 1});
  panel->NextBattle(3.0f);
  Wait(1.0f);
  // Comes one second into a tween of three. If that tween were left alive, it would go on writing
  // its value over the fresh bar.
  panel->ShowWave(1, 3, {1, 1, 1});
  EXPECT_FALSE(panel->OverallTween().IsActive());
  EXPECT_FLOAT_EQ(panel->waveBar->Value(), 0.0f);
  // Outlasts the two seconds the old tween had left, so a late write would be seen.
  Wait(3.0f);
  EXPECT_FLOAT_EQ(panel->waveBar->Value(), 0.0f);
  EXPECT_EQ(panel->CurrentBattle(), 0);
}

TEST_F(BattleHudTest, BossBarStartsFullAndFollowsHitsAlsoWhilePaused) {
  auto* boss = MakeRect("Boss", {0, 0}, {100, 20})->gameObject()->AddComponent<BossWavePanel>();
  boss->waveBar = MakeBar("BossBar", 600);
  // Sets the maximum and fills the bar to it at once, without a tween.
  boss->SetBossMax(500.0f);
  EXPECT_FLOAT_EQ(boss->waveBar->Max(), 500.0f);
  EXPECT_FLOAT_EQ(boss->waveBar->Value(), 500.0f);

  Game()->SetPaused(true);
  // Takes the new value itself, not the damage: the bar goes from 500 to 300 with the maximum
  // unchanged.
  boss->TweenBossValue(300.0f);
  Wait(0.25f);
  EXPECT_FLOAT_EQ(boss->waveBar->Value(), 300.0f);
  EXPECT_FLOAT_EQ(boss->waveBar->Max(), 500.0f);
  EXPECT_EQ(Game()->RegisteredTweenCount(), 0u);

  // A newer hit replaces the running tween: the bar ends at the last value.
  boss->TweenBossValue(200.0f);
  // One frame lets the tween towards 200 start, so the next call really meets a running one.
  Frames(1);
  boss->TweenBossValue(100.0f);
  Wait(0.5f);
  EXPECT_FLOAT_EQ(boss->waveBar->Value(), 100.0f);
}

TEST_F(BattleHudTest, PanelsSwapAndOnlyTheCurrentSpeedIconShows) {
  auto* hud = MakeRect("Hud", {0, 0}, {100, 100})->gameObject()->AddComponent<GameTrans>();
  WavePanel* wave = MakeWavePanel();
  auto* boss = MakeRect("Boss", {0, 0}, {100, 20})->gameObject()->AddComponent<BossWavePanel>();
  boss->waveBar = MakeBar("BossBar", 600);
  hud->wavePanel = wave;
  hud->bossWavePanel = boss;
  hud->speedImgList = {MakeImage("Speed1"), MakeImage("Speed2")};

  hud->ShowBossWavePanel(80.0f);
  EXPECT_TRUE(Shown(boss));
  EXPECT_FALSE(Shown(wave));
  EXPECT_FLOAT_EQ(boss->BossMax(), 80.0f);
  // Besides swapping the panels this hands the wave on to the wave panel, hence two bars for two
  // battles.
  hud->ShowWavePanel(0, 2, {1, 2});
  EXPECT_TRUE(Shown(wave));
  EXPECT_FALSE(Shown(boss));
  EXPECT_EQ(wave->BattleBars().size(), 2u);

  // The argument is an index into speedImgList, counted from zero.
  hud->ShowSpeedIcon(1);
  EXPECT_FALSE(Shown(hud->speedImgList[0].Get()));
  EXPECT_TRUE(Shown(hud->speedImgList[1].Get()));
  hud->ShowSpeedIcon(0);
  EXPECT_TRUE(Shown(hud->speedImgList[0].Get()));
  EXPECT_FALSE(Shown(hud->speedImgList[1].Get()));
}

}  // namespace
