/*
 * Opens the result popups for won and lost runs and checks what is paid into the player's record,
 * what is listed, how a video doubles it and what follows the result. The fixture places the
 * managers on the ad manager's object and swaps in loot tables with fixed items, so each expected
 * reward is known. A test gets a popup from Popup, calls ShowGameOver and steps some frames before
 * it reads rows and visibility. Buttons are pressed through a scripted input source, and each
 * video's outcome is set before the press. A second fixture adds a hero whose equipment stats
 * change the rewards.
 */
#include "Game/Popup/GameOver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "Core/RectTransform.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/GameManager.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/RpgManager.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Layout/LayoutTemplate.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/GameComponentTypes.h"
#include "StandInTaps.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr std::int64_t Chapter = 3;

// The shipped result popups on a screen canvas over a chapter of three waves whose loots give
// fixed items: wave 1 diamonds, wave 2 scrolls, wave 3 medals.
class GameOverTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    GameComponentTypes::DeclareAll();
    StartAds();
    // The managers join the object that already carries the AdManager, which exists only once
    // StartAds has run.
    Engine::GameObject* host = AdManager::Instance()->gameObject();
    game_ = host->AddComponent<GameManager>();
    host->AddComponent<LootManager>();
    host->AddComponent<ShopManager>();
    // Counts the returns to the menu in place of leaving for it.
    game_->returnToMenuOverride = [this] { ++menus_; };
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::Input::SetSource(&input_);
    UseWaveLoots({{{1, 5}}, {{101, 2}}, {{110, 1}}});
  }

  void TearDown() override {
    AdFixture::TearDown();
    // The input source and the renderer are members of the fixture and end with it, so the
    // engine's global pointers to them are cleared here.
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }

  // One plain loot row per wave, giving the listed [item, count] pairs.
  void UseWaveLoots(const std::vector<std::vector<std::vector<std::int64_t>>>& perWave) {
    // Each call starts again from copies of the loaded tables, so a second call replaces the
    // earlier loots instead of adding to them.
    RpgChapterEntities chapters = EntityManager::Instance()->TableOrEmpty<RpgChapterEntities>();
    // Starts empty, unlike the other two tables: after the call the only waves known are the ones
    // made here.
    RpgChapterWaveEntities waves;
    LootEntities loots = EntityManager::Instance()->TableOrEmpty<LootEntities>();
    for (RpgChapterEntity& row : chapters.Data) {
      if (row.Id != Chapter) continue;
      row.Waves.clear();
      row.GoldCoefficient = 1.0f;
      for (std::size_t i = 0; i < perWave.size(); ++i) {
        // One number serves as wave id and loot id: the second wave is 9001 and points to loot row
        // 9001.
        const auto id = static_cast<std::int64_t>(9000 + i);
        row.Waves.push_back(id);
        RpgChapterWaveEntity wave;
        wave.Id = id;
        wave.Loot = id;
        waves.Data.push_back(wave);
        LootEntity loot;
        loot.Id = id;
        loot.BasicLoot = perWave[i];
        loots.Data.push_back(loot);
      }
    }
    // Both managers have to be given their tables together, since the waves in one refer to loot
    // rows in the other.
    ChapterManager::Instance()->UseTables(chapters, waves, EntityManager::Instance()->TableOrEmpty<EnemyEntities>());
    LootManager::Instance()->UseTables(loots, EntityManager::Instance()->TableOrEmpty<ItemEntities>(),
                                       EntityManager::Instance()->TableOrEmpty<InvitationCodeEntities>());
  }

  GameOver* Popup(const std::string& layoutName) {
    // Each popup gets a canvas of its own, so a test can open several one after another.
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<Engine::Canvas>();
    auto layout = Engine::LayoutTemplate::LoadNow(layoutName);
    EXPECT_NE(layout, nullptr);
    Engine::GameObject* root = layout ? layout->Instantiate(screen) : nullptr;
    EXPECT_NE(root, nullptr);
    GameOver* popup = root ? root->GetComponent<GameOver>() : nullptr;
    // Hidden first, so that a popup seen later was shown by ShowGameOver and not by its layout.
    if (popup) UIExtentions::Hide(popup);
    Engine::Application::StepFrames(1, Frame);
    return popup;
  }

  // The rows listed in the shown frame: item icon's sprite name is not needed, the counts are.
  static std::vector<std::string> ListedCounts(const GameOver& popup, bool scroll) {
    // The popup has two containers for rows, a plain grid and a scrolling list; the caller names
    // the one it expects to be in use.
    const Engine::RectTransform* container = scroll ? popup.rewardScrollContent.Get() : popup.rewardGrid.Get();
    std::vector<std::string> counts;
    for (std::size_t i = 0; i < container->childCount(); ++i) {
      const auto* row = container->GetChild(i)->gameObject()->GetComponent<ChapterRewardItem>();
      // Children that are inactive or lack the row component are not counted as listed.
      if (row && row->gameObject()->activeSelf()) counts.push_back(row->countTxt->text());
    }
    return counts;
  }
  // Diamonds (item 1) and level-up medals (item 110) as the record holds them.
  std::int32_t Held(std::int64_t itemId) { return itemId == 1 ? Record().Diamond() : Record().HeroLevelUpMedal(); }
  void Tap(const Engine::Component& control) {
    // Twenty frames are a third of a second for the popup to settle before the press; the frame
    // after it lets the click take effect.
    Engine::Application::StepFrames(20, Frame);
    StandInTaps::Tap(input_, control, Frame);
    Engine::Application::StepFrames(1, Frame);
  }

  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  Engine::Ref<GameManager> game_;
  int menus_ = 0;
};

TEST_F(GameOverTest, TheWavesCountedDecideWhatIsPaidAndListed) {
  struct Case {
    const char* name;
    bool win;
    std::int32_t wave;
    bool trial;
    ItemTable expected;
  };
  const std::vector<Case> cases = {
      {"a loss in wave 3 pays the two cleared waves", false, 2, false, ItemTable{{1, 5}, {101, 2}}},
      {"a win pays every wave", true, 3, false, ItemTable{{1, 5}, {101, 2}, {110, 1}}},
      {"a loss in the first wave pays nothing", false, 0, false, ItemTable{}},
      {"a trial pays nothing", true, 3, true, ItemTable{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameOver* popup = Popup(c.win ? "GameOver" : "GameOverLose");
    ASSERT_NE(popup, nullptr);
    // All cases pay into the same record, so only the difference against these counts says what
    // one popup granted.
    const std::int32_t diamonds = Held(1);
    const std::int32_t medals = Held(110);
    // The wave number is the count of cleared waves. With 2 the loots of the first two are paid, 5
    // diamonds and 2 scrolls, and the medal of the third is not.
    popup->ShowGameOver(c.win, Chapter, c.wave, c.trial);
    Engine::Application::StepFrames(2, Frame);

    EXPECT_TRUE(UIExtentions::IsShown(popup));
    EXPECT_EQ(popup->Rewards(), c.expected);
    const ItemTable& paid = c.expected;
    // Find gives null for an item that is not among the rewards, which here means that nothing may
    // have been granted.
    EXPECT_EQ(Held(1) - diamonds, paid.Find(1) ? *paid.Find(1) : 0) << "granted into the record";
    EXPECT_EQ(Held(110) - medals, paid.Find(110) ? *paid.Find(110) : 0);
    const bool listed = !c.expected.empty();
    EXPECT_EQ(UIExtentions::IsShown(popup->contentTxt.Get()), listed);
    EXPECT_EQ(UIExtentions::IsShown(popup->rewardLayout.Get()), listed);
    EXPECT_FALSE(UIExtentions::IsShown(popup->rewardScroll.Get()));
    // Without rewards there is nothing to double, so the button goes together with the list.
    EXPECT_EQ(UIExtentions::IsShown(popup->rewardDoubleBtn.Get()), listed);
    if (listed) {
      EXPECT_EQ(ListedCounts(*popup, false).size(), c.expected.size());
    }
    if (!c.win) {
      // The losing popup names the cleared waves and the chapter's total, such as 2 of 3.
      EXPECT_EQ(popup->waveTxt->formattedValue1, std::to_string(c.wave));
      EXPECT_EQ(popup->waveTxt->formattedValue2, "3");
    }
  }
}

TEST_F(GameOverTest, MoreThanTenRewardsMoveIntoTheScrollingList) {
  // Six and five different items make eleven rows, one more than the plain grid takes.
  UseWaveLoots({{{1, 1}, {3, 1}, {4, 1}, {101, 1}, {102, 1}, {103, 1}}, {{104, 1}, {105, 1}, {106, 1}, {110, 1}, {111, 1}}});
  GameOver* popup = Popup("GameOver");
  popup->ShowGameOver(true, Chapter, 2, false);
  Engine::Application::StepFrames(2, Frame);
  ASSERT_EQ(popup->Rewards().size(), 11u);
  EXPECT_FALSE(UIExtentions::IsShown(popup->rewardLayout.Get()));
  EXPECT_TRUE(UIExtentions::IsShown(popup->rewardScroll.Get()));
  EXPECT_EQ(ListedCounts(*popup, true).size(), 11u);
}

TEST_F(GameOverTest, DoublingByVideoPaysTheRewardsOnceMoreAndOnlyOnce) {
  GameOver* popup = Popup("GameOver");
  popup->ShowGameOver(true, Chapter, 3, false);
  Engine::Application::StepFrames(2, Frame);
  const std::int32_t diamonds = Held(1);

  // The outcome must be scripted before the press, because the press starts the video.
  Max().ScriptShow(UnitId(RvUnitType::Reward), Sdk::ShowOutcome::ClosedEarly);
  Tap(*popup->rewardDoubleBtn);
  // Runs one second past the video's length, so its answer has arrived.
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(Held(1), diamonds) << "a video closed early pays nothing";
  EXPECT_TRUE(UIExtentions::IsShown(popup->rewardDoubleBtn.Get())) << "and the button can be pressed again";
  Run(2.0f);

  Max().ScriptShow(UnitId(RvUnitType::Reward), Sdk::ShowOutcome::WatchedToEnd);
  Tap(*popup->rewardDoubleBtn);
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(Held(1), diamonds + 5);
  // The listed amounts are totals: 5 diamonds paid at first and 5 more after the video give 10.
  EXPECT_EQ(popup->Rewards(), (ItemTable{{1, 10}, {101, 4}, {110, 2}}));
  EXPECT_FALSE(UIExtentions::IsShown(popup->rewardDoubleBtn.Get()));
  EXPECT_EQ(ListedCounts(*popup, false), (std::vector<std::string>{"x10", "x4", "x2"})) << "relisted by item id";

  // A late second answer must not pay again.
  popup->OnDoubleRewardResult(true);
  // The handler was called directly, past the hidden button, so the refusal to pay again comes
  // from the popup itself.
  EXPECT_EQ(Held(1), diamonds + 5);
}

TEST_F(GameOverTest, TheFollowUpIsTheReviewOrTheInterstitialAndTheBackButtonLeaves) {
  struct Case {
    const char* name;
    bool win;
    std::int64_t chapterId;
    bool review;
    bool interstitial;
  };
  const std::vector<Case> cases = {
      {"chapter 2 won early in the game asks for a review", true, 2, true, false},
      {"chapter 2 lost asks nothing", false, 2, false, false},
      {"beyond chapter 4 an interstitial follows", true, 5, false, true},
      {"and after a loss too", false, 6, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag lives in the shop manager and outlasts a popup, so a value left by one case would
    // spoil the next.
    ShopManager::Instance()->NeedCheckNoAdPackageAutoShow = false;
    GameOver* popup = Popup(c.win ? "GameOver" : "GameOverLose");
    int reviews = 0;
    // The hook takes the place of the review request and only counts it.
    popup->showReview = [&] { ++reviews; };
    popup->ShowGameOver(c.win, c.chapterId, 1, false);
    EXPECT_EQ(reviews, c.review ? 1 : 0);
    // The flag is what the test reads as the sign of an interstitial: it is expected to be set in
    // just the cases where one follows.
    EXPECT_EQ(ShopManager::Instance()->NeedCheckNoAdPackageAutoShow, c.interstitial);
    // Lets an interstitial run to its end before the next case opens its popup.
    Run(Max().settings.FullScreenSeconds + 1.0f);
  }

  GameOver* popup = Popup("GameOver");
  popup->ShowGameOver(true, Chapter, 3, false);
  const int before = menus_;
  // The button is looked up by its path in the layout, so renaming one of these nodes means
  // changing the path too.
  Tap(*popup->gameObject()->transform()->Find("Panel/Back")->gameObject()->GetComponent<HapticButton>());
  EXPECT_EQ(menus_, before + 1);
}

}  // namespace

namespace {

// The hero's equipment and talents as the fight holds them.
class GameOverHeroStatsTest : public GameOverTest {
 protected:
  void SetUp() override {
    GameOverTest::SetUp();
    Engine::GameObject* fight = Engine::GameObject::Create("Fight");
    RpgManager* rpg = fight->AddComponent<RpgManager>();
    hero_ = Engine::GameObject::Create("Hero")->AddComponent<HeroTrans>();
    // The popup reaches the hero's stats through the game manager, its RpgManager and this
    // reference; every link has to be set before ShowGameOver.
    rpg->Hero = hero_.Get();
    game_->rpgManager = rpg;
  }
  HeroData& Hero() { return hero_->heroData; }

  Engine::Ref<HeroTrans> hero_;
};

TEST_F(GameOverHeroStatsTest, KeysAreRolledOnlyAfterAWinAndAreDoubledWithTheRest) {
  // The first number is the chance of the key: 1 always succeeds and 0 never does, which keeps the
  // random roll out of the test.
  Hero().EquipStats[EquipStatType::EpicKey] = {1.0f, 0.0f};
  Hero().EquipStats[EquipStatType::RareKey] = {0.0f, 0.0f};
  GameOver* lost = Popup("GameOverLose");
  lost->ShowGameOver(false, Chapter, 2, false);
  // The chance is 1 here as well, so the missing key is due to the loss alone.
  EXPECT_FALSE(lost->Rewards().Contains(GameOver::EpicKeyItemId));

  GameOver* won = Popup("GameOver");
  won->ShowGameOver(true, Chapter, 3, false);
  ASSERT_TRUE(won->Rewards().Contains(GameOver::EpicKeyItemId));
  EXPECT_EQ(*won->Rewards().Find(GameOver::EpicKeyItemId), 1);
  EXPECT_FALSE(won->Rewards().Contains(GameOver::RareKeyItemId)) << "a chance of 0 never succeeds";
  // Three wave loots and the epic key.
  EXPECT_EQ(ListedCounts(*won, false).size(), 4u);

  won->OnDoubleRewardResult(true);
  // The key is doubled as it was rolled, from 1 to 2, and not rolled a second time.
  EXPECT_EQ(*won->Rewards().Find(GameOver::EpicKeyItemId), 2);
}

TEST_F(GameOverHeroStatsTest, TheDoubleEquipCurrencyStatRepeatsTheFirstRandomGroupOfAWaveLoot) {
  struct Case {
    const char* name;
    bool doubled;
    std::int32_t scrolls;
  };
  for (const Case c : {Case{"plain", false, 1}, Case{"doubled", true, 2}}) {
    SCOPED_TRACE(c.name);
    // Leaves chapter 3 with a single wave, 9000, whose loot row is empty. The block below replaces
    // only the loot table, so the wave then points to the new row 9000.
    UseWaveLoots({{}});
    {
      // The wave's loot: one scroll from a sure random group.
      LootEntities loots = EntityManager::Instance()->TableOrEmpty<LootEntities>();
      LootEntity row;
      row.Id = 9000;
      row.LootType = LootManager::WaveLootType;
      row.RandomLoot1 = {{101, 1, 1}};
      // A chance of 1 makes the group certain, so the count depends on the hero's stat alone.
      row.RandomProb1 = 1.0f;
      loots.Data.push_back(row);
      LootManager::Instance()->UseTables(loots, EntityManager::Instance()->TableOrEmpty<ItemEntities>(),
                                         EntityManager::Instance()->TableOrEmpty<InvitationCodeEntities>());
    }
    if (c.doubled) {
      Hero().EquipStats[EquipStatType::DoubleEquipCurrency] = {1.0f, 0.0f};
    } else {
      // Both rounds share one hero, so the stat is removed explicitly and the result does not
      // depend on the order of the cases.
      Hero().EquipStats.Erase(EquipStatType::DoubleEquipCurrency);
    }
    GameOver* won = Popup("GameOver");
    won->ShowGameOver(true, Chapter, 1, false);
    ASSERT_TRUE(won->Rewards().Contains(101));
    // The group gives one scroll; repeated by the stat it gives two.
    EXPECT_EQ(*won->Rewards().Find(101), c.scrolls);
  }
}

}  // namespace
