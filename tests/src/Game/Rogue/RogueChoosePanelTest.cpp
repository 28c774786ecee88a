/*
 * Drives the choice panel with simulated taps and videos, then checks its cards, its buttons and
 * the run data behind them. The fixture builds the panel from its layout and gives GameManager
 * callbacks that forward to it, so the driver can open, refill or hide the same panel the tests
 * look at. The shared state is GameChapterDataManager::data: a test writes currencies or a stored
 * roll there, opens the choice, acts, and reads the record back. Tests that check drawing alone
 * call ShowBuff, UpdateRefresh or UpdateGetAll directly, without a tap.
 */
#include "Game/Rogue/RogueChoosePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "Core/RectTransform.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Layout/LayoutTemplate.h"
#include "Math/Color.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/GameComponentTypes.h"
#include "StandInTaps.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped choice screen on a screen canvas, wired to the run driver as the battle scene
// wires it, with both ad networks up so the screen's videos can be watched.
class RogueChoosePanelTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    GameComponentTypes::DeclareAll();
    StartAds();
    // The ad manager's game object also carries GameManager and RogueManager, so it has to exist
    // before the two are added.
    Engine::GameObject* host = AdManager::Instance()->gameObject();
    game_ = host->AddComponent<GameManager>();
    host->AddComponent<RogueManager>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::Input::SetSource(&input_);
    GameChapterDataManager::NewBattle();
    // The same hero id that OpenChoice passes to ShowChoices.
    Snapshot().heroId = 1;

    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<Engine::Canvas>();
    auto layout = Engine::LayoutTemplate::LoadNow("RogueChoosePanel");
    // A fatal assertion in SetUp makes gtest skip the test body, so no test goes on with a null
    // panel_. TearDown still runs.
    ASSERT_NE(layout, nullptr);
    Engine::GameObject* root = layout->Instantiate(screen);
    ASSERT_NE(root, nullptr);
    panel_ = root->GetComponent<RogueChoosePanel>();
    ASSERT_NE(panel_.Get(), nullptr);
    // Card indexes this list without a bounds check and the tests use slots 0 to 2, so the count
    // is settled here.
    ASSERT_EQ(panel_->rogueBuffItemList.size(), 3u);

    // The callbacks below capture this copy by value, so what GameManager stores does not reach
    // back through the fixture object.
    Engine::Ref<RogueChoosePanel> panel = panel_;
    auto& s = game_->screens;
    s.showChoices = [panel](std::int64_t hero, bool resumed, const auto& currencies, const auto& levels,
                            std::int32_t refresh, const RpgChapterEntity* chapter, std::int32_t getAll, bool isFinal,
                            bool adUsed) {
      panel->ShowChoices(hero, resumed, currencies, levels, refresh, chapter, getAll, isFinal, adUsed);
    };
    s.fillChoices = [panel](std::int64_t hero, bool resumed, const auto& currencies, const auto& levels, bool isFinal) {
      panel->FillChoices(hero, resumed, currencies, levels, isFinal);
    };
    s.updateRefresh = [panel](std::int32_t refresh, bool adUsed, std::int32_t white) {
      panel->UpdateRefresh(refresh, adUsed, white);
    };
    s.showSpecialChoices = [panel](std::int64_t hero, const auto& currencies, const auto& levels, std::int32_t refresh,
                                   bool isFinal, bool adUsed) {
      panel->ShowSpecialChoices(hero, currencies, levels, refresh, isFinal, adUsed);
    };
    s.hideChoicePanel = [panel] { UIExtentions::Hide(panel.Get()); };
    Engine::Application::StepFrames(1, Frame);
  }

  // Input and Screen were given the addresses of fixture members, so both are reset before those
  // members are destroyed. The base teardown runs first, while the two are still attached.
  void TearDown() override {
    AdFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }

  static GameChapterData& Snapshot() { return GameChapterDataManager::data; }
  // Sets the count and does not add to it, so a second call for the same currency replaces the
  // first amount.
  static void Hold(BuffCurrency c, std::int32_t n) { (*Snapshot().BuffCurrencyCount)[c] = n; }

  // A normal choice as the run driver opens it, with the chapter's take-all allowance.
  void OpenChoice(bool resumed = false, std::int32_t getAllAllowed = 1) {
    chapter_.RVForAllAtts = getAllAllowed;
    game_->chapter = &chapter_;
    // Passes the live maps and counters of the snapshot, so whatever a test wrote just before is
    // what the panel gets.
    panel_->ShowChoices(1, resumed, *Snapshot().BuffCurrencyCount, *Snapshot().BuffSelectedCount,
                        Snapshot().buffRefreshIndex, &chapter_, Snapshot().buffGetAllCount, false,
                        Snapshot().buffRefreshAdShowed);
  }

  // Reads the panel's list and not the cards. The free choice leaves that list as the normal
  // choice filled it, so during a free choice it does not tell what is on screen.
  std::vector<std::int64_t> ShownIds() const {
    std::vector<std::int64_t> ids;
    for (const BuffEntity* b : panel_->shownBuffList) ids.push_back(b->Id);
    return ids;
  }
  RogueBuffItem& Card(std::size_t i) { return *panel_->rogueBuffItemList[i].Get(); }
  // Waits out the click lock, taps the control and lets the tap be handled.
  void Tap(const Engine::Component& control) {
    // 20 frames of 1/60 s are about 0.33 s. Without the wait, a tap soon after an earlier one
    // could fall inside the lock.
    Engine::Application::StepFrames(20, Frame);
    StandInTaps::Tap(input_, control, Frame);
    Engine::Application::StepFrames(1, Frame);
  }
  // Scripts the outcome on both networks, so the result is the same whichever one serves the
  // video. It shows nothing by itself: call it before the tap that starts the video, then RunVideo
  // to let the time pass.
  void WatchVideo() {
    Max().ScriptShow(UnitId(RvUnitType::Buff), Sdk::ShowOutcome::WatchedToEnd);
    TopOn().ScriptShow(UnitId(RvUnitType::Buff), Sdk::ShowOutcome::WatchedToEnd);
  }
  // One second more than the rewarded length, so the end of the video falls within the run.
  static void RunVideo() { Run(Max().settings.RewardedSeconds + 1.0f); }
  // A buff of the build's table, by id.
  static const BuffEntity& Buff(std::int64_t id) { return *RogueManager::Instance()->GetBuff(id); }
  // Works on a copy of buff 1001, so the shared table stays as loaded and the fields other than
  // Cost and MaxLv keep real values.
  static BuffEntity BuffWith(std::vector<std::vector<std::int32_t>> cost, std::int32_t maxLv = 0) {
    BuffEntity b = Buff(1001);
    b.Cost = std::move(cost);
    b.MaxLv = maxLv;
    return b;
  }

  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  Engine::Ref<GameManager> game_;
  Engine::Ref<RogueChoosePanel> panel_;
  // GameManager and the panel receive its address, so it lives in the fixture and not inside
  // OpenChoice, where the pointer would dangle after the call.
  RpgChapterEntity chapter_;
};

TEST_F(RogueChoosePanelTest, ACardShowsItsPriceAndTheButtonsOfWhatTheRunCanPay) {
  using C = BuffCurrency;
  struct Case {
    const char* name;
    // Each entry is {currency, amount}: {{1, 5}, {3, 3}} asks Red 5 and Green 3.
    std::vector<std::vector<std::int32_t>> cost;
    bool isSpecial;
    std::vector<std::pair<C, std::int32_t>> held;
    bool free;
    std::vector<bool> entryCovered;  // per shown price entry
    bool affordable;
  };
  // In the third case Red 5 meets its 5 but Green 2 is under 3, so one amount is white, the other
  // red, and the card cannot be bought. The last case holds no Red against a third entry of Red 99
  // and still counts as affordable, because the first two entries are paid.
  const std::vector<Case> cases = {
      {"no cost is free", {}, false, {}, true, {}, true},
      {"a special card is free whatever it costs", {{1, 50}}, true, {}, true, {}, true},
      {"red covered, green short", {{1, 5}, {3, 3}}, false, {{C::Red, 5}, {C::Green, 2}}, false, {true, false}, false},
      {"both covered", {{1, 5}, {3, 3}}, false, {{C::Red, 5}, {C::Green, 3}}, false, {true, true}, true},
      {"a currency not held reads as 0", {{9, 1}}, false, {}, false, {false}, false},
      {"a third entry is neither shown nor asked", {{2, 1}, {3, 1}, {1, 99}}, false, {{C::Blue, 1}, {C::Green, 1}},
       false, {true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RogueManager::CurrencyCountMap held;
    // The map is built anew for each case, so a currency that is not listed is absent and not
    // stored as 0.
    for (auto [currency, n] : c.held) held[currency] = n;
    // One card is redrawn for all the cases, so anything left over from the case before, such as a
    // price entry still showing, fails the checks.
    RogueBuffItem& card = Card(0);
    // A non-empty action is planted so that the final check can tell a cleared action from one
    // that was never set.
    card.cardClicked = [] {};
    card.ShowBuff(BuffWith(c.cost), held, 0, c.isSpecial);

    EXPECT_EQ(UIExtentions::IsShown(card.rogueBuffBuyFreeTxt.Get()), c.free);
    Engine::Transform* entries[] = {card.rogueBuffBuyCurrencyItem1.Get(), card.rogueBuffBuyCurrencyItem2.Get()};
    Engine::Text* amounts[] = {card.rogueBuffBuyCurrencyCountTxt1.Get(), card.rogueBuffBuyCurrencyCountTxt2.Get()};
    for (std::size_t i = 0; i < 2; ++i) {
      const bool shown = i < c.entryCovered.size();
      EXPECT_EQ(UIExtentions::IsShown(entries[i]), shown) << "entry " << i;
      // The free case has an empty cost list, so reading c.cost[i] for a hidden entry could run
      // past its end.
      if (!shown) continue;
      EXPECT_EQ(amounts[i]->text(), std::to_string(c.cost[i][1]));
      EXPECT_EQ(amounts[i]->color(), c.entryCovered[i] ? Engine::Colors::White : Engine::Colors::Red) << "entry " << i;
    }
    EXPECT_EQ(card.rogueBuffBuyBtn->interactable(), c.affordable);
    EXPECT_EQ(card.rogueBuffBuyBtnGray->activeSelf(), !c.affordable);
    // The video button is the way out when the price is not met, so a free or payable card does
    // not show it.
    EXPECT_EQ(UIExtentions::IsShown(card.rogueBuffAdBtn.Get()), !c.affordable);
    // The card face stays clickable either way; the run driver refuses what cannot be paid.
    EXPECT_TRUE(card.rogueBuffBgBtn->interactable());
    EXPECT_FALSE(card.cardClicked) << "drawing a card clears its actions";
  }
}

TEST_F(RogueChoosePanelTest, StarsShowOneSlotPerLevelAndFillTheLevelsTaken) {
  struct Case {
    std::int32_t maxLv, level, slots, filled;
  };
  // Level 2 of 5 gives five slots with two filled. Level 5 of 3 is past the maximum and still
  // fills just three, so a stored level that is too high cannot draw extra stars.
  for (const Case c : {Case{5, 2, 5, 2}, Case{0, 0, 0, 0}, Case{3, 5, 3, 3}, Case{1, 0, 1, 0}}) {
    SCOPED_TRACE("MaxLv " + std::to_string(c.maxLv) + ", level " + std::to_string(c.level));
    RogueBuffItem& card = Card(1);
    card.ShowBuff(BuffWith({{1, 1}}, c.maxLv), {}, c.level, false);
    int slots = 0;
    int filled = 0;
    // One index walks both lists, so rogueBuffStarImg must be at least as long as
    // rogueBuffStarBgImg.
    for (std::size_t j = 0; j < card.rogueBuffStarBgImg.size(); ++j) {
      slots += UIExtentions::IsShown(card.rogueBuffStarBgImg[j].Get()) ? 1 : 0;
      filled += UIExtentions::IsShown(card.rogueBuffStarImg[j].Get()) ? 1 : 0;
    }
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(filled, c.filled);
    // A buff without levels takes the plain background.
    const auto& backgrounds = c.maxLv <= 0 ? card.bgNoStarTemplate : card.bgTemplate;
    const auto* face = card.rogueBuffBgBtn->gameObject()->GetComponent<Engine::Image>();
    EXPECT_EQ(face->sprite(), backgrounds[1]->sprite());
  }
}

TEST_F(RogueChoosePanelTest, ANewChoiceStoresItsRollAndAResumedOneShowsTheStoredCards) {
  // With nothing held, the shipped tables offer fewer than three cards. Red widens what the first
  // two can be drawn from.
  Hold(BuffCurrency::Red, 20);
  OpenChoice();
  // A copy, since the stored list itself is overwritten below.
  const std::vector<std::int64_t> rolled = *Snapshot().rollBuffList;
  ASSERT_FALSE(rolled.empty());
  EXPECT_EQ(ShownIds(), rolled);
  EXPECT_TRUE(UIExtentions::IsShown(panel_.Get()));

  // Leaving and resuming shows the stored offer, whatever a new roll would give.
  const std::vector<std::int64_t> stored = {1003, 1001, 1002};
  *Snapshot().rollBuffList = stored;
  // The stored ids are not in ascending order, so the comparisons also show that resuming neither
  // sorts nor rewrites them.
  OpenChoice(true);
  EXPECT_EQ(ShownIds(), stored);
  EXPECT_EQ(*Snapshot().rollBuffList, stored);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(UIExtentions::IsShown(&Card(i)));
}

TEST_F(RogueChoosePanelTest, AStoredIdThePoolNoLongerKnowsIsSkippedAndFreeSlotsAreHidden) {
  *Snapshot().rollBuffList = {1001, 999999, 1002};
  OpenChoice(true);
  // The unknown id sits in the middle, so 1002 moves up to the second card and the hidden slot is
  // the last one, not a gap between cards.
  EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{1001, 1002}));
  EXPECT_TRUE(UIExtentions::IsShown(&Card(0)));
  EXPECT_TRUE(UIExtentions::IsShown(&Card(1)));
  EXPECT_FALSE(UIExtentions::IsShown(&Card(2)));

  // An empty offer shows no card, but the refresh stays.
  *Snapshot().rollBuffList = {};
  OpenChoice(true);
  EXPECT_TRUE(ShownIds().empty());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(UIExtentions::IsShown(&Card(i)));
}

TEST_F(RogueChoosePanelTest, TheRefreshPriceIsInWhiteAndTheTakeAllFollowsTheChapterAllowance) {
  const std::int32_t firstPrice = RogueManager::Instance()->GetRefreshCost(0);
  // The short case holds firstPrice - 1 White, which is a sensible amount only if the price is at
  // least 1.
  ASSERT_GT(firstPrice, 0);
  struct Case {
    const char* name;
    std::int32_t refreshCount, white;
    bool adUsed;
    std::string price;
    bool red;
  };
  // A negative count is a free refresh, so -2 costs 0 and holding no White is enough. One White
  // below the price turns the text red, while exactly the price keeps it white.
  const std::vector<Case> cases = {
      {"two free refreshes left", -2, 0, false, "0", false},
      {"white short of the price", 0, firstPrice - 1, false, std::to_string(firstPrice), true},
      {"white covers the price", 0, firstPrice, true, std::to_string(firstPrice), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel_->UpdateRefresh(c.refreshCount, c.adUsed, c.white);
    EXPECT_EQ(panel_->rogueBuffBuyCurrencyTxt->text(), c.price);
    EXPECT_EQ(panel_->rogueBuffBuyCurrencyTxt->color(), c.red ? Engine::Colors::Red : Engine::Colors::White);
    EXPECT_EQ(UIExtentions::IsShown(panel_->refreshAdBtn.Get()), !c.adUsed);
  }

  // The button shows while fewer take-alls are used than the chapter allows: 1 of 2 shows it, 2 of
  // 2 hides it, and so does 0 of 0.
  chapter_.RVForAllAtts = 2;
  panel_->UpdateGetAll(&chapter_, 1);
  EXPECT_TRUE(UIExtentions::IsShown(panel_->getAllBtn.Get()));
  panel_->UpdateGetAll(&chapter_, 2);
  EXPECT_FALSE(UIExtentions::IsShown(panel_->getAllBtn.Get()));
  chapter_.RVForAllAtts = 0;
  panel_->UpdateGetAll(&chapter_, 0);
  EXPECT_FALSE(UIExtentions::IsShown(panel_->getAllBtn.Get())) << "0 hides the take-all for good";
}

TEST_F(RogueChoosePanelTest, TappingACardTheRunCannotPayChangesNothingAndAPaidOneIsTaken) {
  *Snapshot().rollBuffList = {1003, 1001, 1002};  // Red 5, Red 1, Red 3
  // Red 3 is short of the first card's 5 and pays the third card's 3 exactly, so the purchase must
  // leave 0.
  Hold(BuffCurrency::Red, 3);
  OpenChoice(true);
  // Taps the card face, because the buy button is not interactable on a card that cannot be paid.
  // The refusal therefore has to come from the driver.
  Tap(*Card(0).rogueBuffBgBtn);
  // Find gives a pointer that may be null, so a missing entry is read as 0 and fails the
  // comparison instead of crashing the test.
  EXPECT_EQ(Snapshot().BuffCurrencyCount->Find(BuffCurrency::Red) ? *Snapshot().BuffCurrencyCount->Find(BuffCurrency::Red) : 0, 3);
  EXPECT_FALSE(Snapshot().BuffSelectedCount->Contains(1003));
  EXPECT_TRUE(UIExtentions::IsShown(panel_.Get()));

  Tap(*Card(2).rogueBuffBuyBtn);
  EXPECT_EQ(*Snapshot().BuffCurrencyCount->Find(BuffCurrency::Red), 0);
  EXPECT_EQ(*Snapshot().BuffSelectedCount->Find(1002), 1);
  EXPECT_FALSE(UIExtentions::IsShown(panel_.Get()));
}

TEST_F(RogueChoosePanelTest, TheAdRefreshIsUsedOnceAndStaysHiddenThroughPaidRefreshes) {
  OpenChoice();
  ASSERT_TRUE(UIExtentions::IsShown(panel_->refreshAdBtn.Get()));
  WatchVideo();
  Tap(*panel_->refreshAdBtn);
  RunVideo();
  EXPECT_TRUE(Snapshot().buffRefreshAdShowed);
  EXPECT_EQ(Snapshot().buffRefreshIndex, 1);
  EXPECT_FALSE(UIExtentions::IsShown(panel_->refreshAdBtn.Get()));

  // The ad moved the price on by one step; a paid refresh takes it in White.
  const std::int32_t price = RogueManager::Instance()->GetRefreshCost(1);
  // The purchase leaves 2 White, which must be below the price of the following refresh for the
  // refusal at the end of this test.
  Hold(BuffCurrency::White, price + 2);
  Tap(*panel_->rogueBuffBuyCurrencyTxt);
  EXPECT_EQ(*Snapshot().BuffCurrencyCount->Find(BuffCurrency::White), 2);
  EXPECT_EQ(Snapshot().buffRefreshIndex, 2);
  // The panel must show the very roll that was stored, or a resumed choice would differ from the
  // one on screen.
  EXPECT_EQ(ShownIds(), *Snapshot().rollBuffList);
  EXPECT_FALSE(UIExtentions::IsShown(panel_->refreshAdBtn.Get()));

  // Short of White, the refresh is refused and the offer stays.
  const std::vector<std::int64_t> before = *Snapshot().rollBuffList;
  Tap(*panel_->rogueBuffBuyCurrencyTxt);
  EXPECT_EQ(Snapshot().buffRefreshIndex, 2);
  EXPECT_EQ(*Snapshot().rollBuffList, before);
}

TEST_F(RogueChoosePanelTest, TakeAllByVideoTakesEveryShownBuff) {
  *Snapshot().rollBuffList = {1003, 1001, 1002};
  // The test gives the run no Red although the buffs cost 5, 1 and 3, so the take-all has to work
  // without paying for them.
  OpenChoice(true, 1);
  ASSERT_TRUE(UIExtentions::IsShown(panel_->getAllBtn.Get()));
  WatchVideo();
  Tap(*panel_->getAllBtn);
  EXPECT_TRUE(UIExtentions::IsShown(panel_.Get())) << "nothing is taken before the video ends";
  RunVideo();
  for (std::int64_t id : {1003, 1001, 1002}) EXPECT_EQ(*Snapshot().BuffSelectedCount->Find(id), 1) << id;
  EXPECT_EQ(Snapshot().buffGetAllCount, 1);
  EXPECT_FALSE(UIExtentions::IsShown(panel_.Get()));
}

TEST_F(RogueChoosePanelTest, TheFreeChoiceShowsOnlyHighQualityCardsDrawnAsSpecialAndTakesOneFree) {
  *Snapshot().rollBuffList = {1001, 1002};
  OpenChoice(true);
  const std::vector<std::int64_t> normal = ShownIds();
  bool done = false;
  // The callback writes to a local variable, so the pick that fires it must be handled before this
  // body ends.
  game_->ShowSpecialRogueChoice([&] { done = true; });
  EXPECT_FALSE(UIExtentions::IsShown(panel_->getAllBtn.Get()));
  EXPECT_EQ(ShownIds(), normal) << "the take-all list belongs to the normal choice";
  EXPECT_EQ(*Snapshot().rollBuffList, (std::vector<std::int64_t>{1001, 1002})) << "the free roll is not stored";
  int shown = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    RogueBuffItem& card = Card(i);
    if (!UIExtentions::IsShown(&card)) continue;
    ++shown;
    EXPECT_TRUE(UIExtentions::IsShown(card.specialBuffImg.Get()));
    EXPECT_TRUE(UIExtentions::IsShown(card.rogueBuffBuyFreeTxt.Get()));
    EXPECT_TRUE(card.rogueBuffBuyBtn->interactable());
  }
  // With no card shown, the loop above would have checked nothing and the tap below would have no
  // target.
  ASSERT_GT(shown, 0);

  Tap(*Card(0).rogueBuffBuyBtn);
  Engine::Application::StepFrames(2, Frame);
  EXPECT_TRUE(done);
  EXPECT_FALSE(UIExtentions::IsShown(panel_.Get()));
  // Exactly one entry proves that the other cards on offer were not taken, and it makes begin()
  // the buff that was picked.
  ASSERT_EQ(Snapshot().BuffSelectedCount->size(), 1u);
  const std::int64_t taken = Snapshot().BuffSelectedCount->begin()->first;
  EXPECT_GE(Buff(taken).Quality, RogueManager::HighQuality);
}

}  // namespace
