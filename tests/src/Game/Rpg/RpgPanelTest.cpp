/*
 * Checks the scrolling stage background, the loading of its picture and the choice of a layer for
 * a fighter. The fixture builds a stage whose two images lie side by side; its tests change that
 * panel, start a scroll or a load, and step frames by hand, because tweens and loads finish only
 * as frames pass. Both image positions follow from ScrollOffset, wrapped so that the first copy
 * stays within one width left of zero and the second sits one width to its right. Completion
 * callbacks are counted, so a missing call fails as surely as a doubled one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Assets/AssetStore.h"
#include "Assets/ImageData.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Game/GameManager.h"
#include "Game/Rpg/CharacterPanel.h"
#include "Game/Rpg/RpgBgResourceManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "GameTestFixture.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "UI/RawImage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stage of two 1000-wide background copies, a wind effect and a background catalogue whose
// textures are made in memory ("bad/..." fails to load), with the managers the stage calls.
class RpgPanelTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    Engine::Screen::SetRenderer(&renderer_);
    // Texture loads go through MakeTexture from here on, so the tests need no image files and
    // choose failure by address.
    Engine::AssetStore::RegisterLoader<Engine::TextureAsset>({MakeTexture, true});
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    gameManager_ = managers->AddComponent<GameManager>();
    catalogue_ = managers->AddComponent<RpgBgResourceManager>();
    // Id 1 loads, id 2 is listed but its address makes MakeTexture return null, and any other id,
    // such as the 7 used below, is absent. These are the three outcomes a load can meet.
    catalogue_->textures = {{1, {"backgrounds/one"}}, {2, {"bad/two"}}};

    Engine::GameObject* stage = Engine::GameObject::Create("Stage");
    Engine::RectTransform::Ensure(*stage);
    panel_ = stage->AddComponent<RpgPanel>();
    panel_->img1 = MakeCopy("Copy1", stage);
    panel_->img2 = MakeCopy("Copy2", stage);
    panel_->img1Trans = panel_->img1->gameObject()->GetComponent<Engine::RectTransform>();
    panel_->img2Trans = panel_->img2->gameObject()->GetComponent<Engine::RectTransform>();
    Engine::GameObject* wind = Engine::GameObject::Create("Wind", stage);
    // The wind starts inactive, so finding it active after a scroll call proves that the call
    // switched it on.
    wind->SetActive(false);
    panel_->windSpine = wind->AddComponent<Engine::SkeletonAnimation>();
  }
  void TearDown() override {
    // The base teardown runs while the in-memory loader and the renderer are still in place. The
    // renderer must then be withdrawn from Screen, because renderer_ dies with the fixture and the
    // pointer would dangle.
    GameTestFixture::TearDown();
    Engine::AssetStore::RegisterLoader<Engine::TextureAsset>(Engine::TextureAsset::DefaultLoader());
    Engine::Screen::SetRenderer(nullptr);
  }

  static std::shared_ptr<const Engine::TextureAsset> MakeTexture(const std::string& address) {
    if (address.rfind("bad", 0) == 0) return nullptr;
    Engine::ImageData image;
    image.width = 2;
    image.height = 2;
    // Four bytes for each of the 2 x 2 pixels, 16 in all, so the buffer matches the declared size.
    image.pixels.assign(2 * 2 * 4, 255);
    return std::make_shared<const Engine::TextureAsset>(image);
  }

  static Engine::RawImage* MakeCopy(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    Engine::RectTransform::Ensure(*go)->SetSizeDelta({1000.0f, 600.0f});
    // The height of 40 is deliberately not zero: a scroll that overwrote y with 0 would otherwise
    // go unseen.
    go->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 40.0f});
    return go->AddComponent<Engine::RawImage>();
  }

  float X1() const { return panel_->img1Trans->anchoredPosition().x; }
  float X2() const { return panel_->img2Trans->anchoredPosition().x; }
  static void Step(int frames) { Engine::Application::StepFrames(frames, kFrame); }

  static RpgChapterEntity Chapter(std::int64_t bgId) {
    RpgChapterEntity chapter;
    chapter.Id = 1;
    chapter.BgId = bgId;
    return chapter;
  }

  Engine::NullRenderer renderer_;
  GameManager* gameManager_ = nullptr;
  RpgBgResourceManager* catalogue_ = nullptr;
  RpgPanel* panel_ = nullptr;
};

TEST_F(RpgPanelTest, TheTwoCopiesCoverTheViewAtEveryOffset) {
  struct Case {
    float offset;
    float first;
    float second;
  };
  // With a width of 1000 the first copy stands at the offset wrapped into the range above -1000 up
  // to 0. So -2500 gives -500, 1700 gives 700 - 1000 = -300, and -1000 wraps to exactly 0. The
  // second copy is always the first plus 1000.
  const std::vector<Case> cases = {
      {-2500.0f, -500.0f, 500.0f}, {0.0f, 0.0f, 1000.0f},   {300.0f, -700.0f, 300.0f},
      {-1000.0f, 0.0f, 1000.0f},   {1700.0f, -300.0f, 700.0f}, {-999.0f, -999.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // The offset is absolute and set anew for each case, so no case depends on the one before. A
    // scroll of distance 0 then leaves it unchanged.
    panel_->ScrollOffset = c.offset;
    // The set-up call lays the copies at the current offset at once.
    panel_->ScrollBattleBackground(0.0f, 0.0f, {});
    EXPECT_FLOAT_EQ(X1(), c.first) << "offset " << c.offset;
    EXPECT_FLOAT_EQ(X2(), c.second) << "offset " << c.offset;
    Step(2);
    EXPECT_FLOAT_EQ(X1(), c.first) << "offset " << c.offset << " after the tween";
    EXPECT_FLOAT_EQ(panel_->ScrollOffset, c.offset);
  }
  // Only the horizontal positions move.
  EXPECT_FLOAT_EQ(panel_->img1Trans->anchoredPosition().y, 40.0f);
  EXPECT_FLOAT_EQ(panel_->img2Trans->anchoredPosition().y, 40.0f);
}

TEST_F(RpgPanelTest, AScrollSlidesLeftUnderTheGameSpeedWithTheWindShownUntilItEnds) {
  gameManager_->gameSpeed = 2.0f;
  int done = 0;
  // A positive distance lowers ScrollOffset: 1500 takes it from 0 to -1500, which moves the
  // picture left.
  panel_->ScrollBattleBackground(1500.0f, 1.0f, [&] { ++done; });
  EXPECT_TRUE(panel_->windSpine->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel_->windSpine->timeScale(), 2.0f) << "the wind follows the game speed";
  EXPECT_EQ(done, 0) << "the slide completes on its tween, never at once";

  Step(15);  // 0.25 s of game time at speed 2 is half the slide
  EXPECT_EQ(done, 0);
  EXPECT_LT(panel_->ScrollOffset, 0.0f);
  EXPECT_GT(panel_->ScrollOffset, -1500.0f);
  // Halfway through, the exact position depends on the easing, so only the rules that hold at
  // every step are checked: the copies touch, and the first stays in its wrapped range.
  EXPECT_FLOAT_EQ(X2() - X1(), 1000.0f);
  EXPECT_LE(X1(), 0.0f);
  EXPECT_GT(X1(), -1000.0f);

  // The total is now 35 frames, about 0.58 s, which speed 2 turns into about 1.17 s of tween time.
  // The end values are exact: -1500 wraps to -500.
  Step(20);  // past 0.5 s: at speed 2 the one-second slide is over
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(panel_->ScrollOffset, -1500.0f);
  EXPECT_FLOAT_EQ(X1(), -500.0f);
  EXPECT_FLOAT_EQ(X2(), 500.0f);
  EXPECT_FALSE(panel_->windSpine->gameObject()->activeSelf());
}

// A stage set up before its first layout pass has a placeholder width at the set-up call; the
// copies follow the width the images have when the tween steps.
TEST_F(RpgPanelTest, TheCopiesFollowTheWidthTheImagesHaveWhenTheTweenSteps) {
  // Only the first copy is narrowed, yet the gap between the copies becomes 100, so the width is
  // read from the first copy's transform.
  panel_->img1Trans->SetSizeDelta({100.0f, 600.0f});
  panel_->ScrollOffset = 300.0f;
  panel_->ScrollBattleBackground(0.0f, 0.0f, {});
  EXPECT_FLOAT_EQ(X2() - X1(), 100.0f);
  panel_->img1Trans->SetSizeDelta({1000.0f, 600.0f});
  Step(2);
  EXPECT_FLOAT_EQ(X1(), -700.0f);
  EXPECT_FLOAT_EQ(X2(), 300.0f);
}

// The offset and the callback must not depend on the objects that show the scroll, so each of
// these pointers may be null.
TEST_F(RpgPanelTest, AScrollWithoutWindOrImagesStillCompletes) {
  panel_->windSpine = nullptr;
  panel_->img1Trans = nullptr;
  panel_->img2Trans = nullptr;
  int done = 0;
  panel_->ScrollBattleBackground(1500.0f, 0.2f, [&] { ++done; });
  Step(20);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(panel_->ScrollOffset, -1500.0f);
}

TEST_F(RpgPanelTest, ABackgroundOfTheCatalogueIsShownOnBothCopies) {
  int done = 0;
  panel_->LoadBattleBackground(Chapter(1), [&] { ++done; });
  EXPECT_FALSE(panel_->img1->enabled()) << "hidden while it loads";
  EXPECT_FALSE(panel_->img2->enabled());
  EXPECT_EQ(done, 0);
  Step(1);
  ASSERT_EQ(done, 1);
  ASSERT_NE(panel_->img1->texture(), nullptr);
  // Both copies hold the very same texture object, not two equal ones.
  EXPECT_EQ(panel_->img1->texture(), panel_->img2->texture());
  EXPECT_TRUE(panel_->img1->enabled());
  EXPECT_TRUE(panel_->img2->enabled());
}

TEST_F(RpgPanelTest, AMissingBackgroundLeavesBothCopiesHiddenAndStillCompletes) {
  // One id the catalogue lacks, one whose texture does not load.
  for (const std::int64_t bgId : {std::int64_t{7}, std::int64_t{2}}) {
    // The images are switched on again for each id, since the previous round left them hidden and
    // the check below would pass without the load doing anything.
    panel_->img1->SetEnabled(true);
    panel_->img2->SetEnabled(true);
    int done = 0;
    panel_->LoadBattleBackground(Chapter(bgId), [&] { ++done; });
    Step(2);
    EXPECT_EQ(done, 1) << "background " << bgId;
    EXPECT_FALSE(panel_->img1->enabled()) << "background " << bgId;
    EXPECT_FALSE(panel_->img2->enabled()) << "background " << bgId;
    EXPECT_EQ(panel_->img1->texture(), nullptr);
  }
}

TEST_F(RpgPanelTest, ABackgroundArrivingAfterTheStageWentStillCompletes) {
  int done = 0;
  panel_->LoadBattleBackground(Chapter(1), [&] { ++done; });
  // The stage goes while the load is pending, so the callback has to come without the panel's
  // images. After this line panel_ must not be used.
  Engine::Object::Destroy(panel_->gameObject());
  Step(2);
  EXPECT_EQ(done, 1);
}

TEST(CharacterPanel, AFighterGoesUnderTheLayerOfItsRow) {
  // This test has no fixture, so it clears the engine's objects itself, before its own and again
  // after them.
  Engine::Application::Shutdown();
  Engine::GameObject* layers = Engine::GameObject::Create("Layers");
  auto* panel = layers->AddComponent<CharacterPanel>();
  panel->top = Engine::RectTransform::Ensure(*Engine::GameObject::Create("Top", layers));
  panel->mid = Engine::RectTransform::Ensure(*Engine::GameObject::Create("Mid", layers));
  panel->bot = Engine::RectTransform::Ensure(*Engine::GameObject::Create("Bot", layers));
  // The middle row is only met at -150: half a unit above it is already the top layer, half a unit
  // below it the bottom one.
  EXPECT_EQ(panel->LayerFor(-149.5f), panel->top.Get());
  EXPECT_EQ(panel->LayerFor(-80.0f), panel->top.Get());
  EXPECT_EQ(panel->LayerFor(-150.0f), panel->mid.Get());
  EXPECT_EQ(panel->LayerFor(-150.5f), panel->bot.Get());
  EXPECT_EQ(panel->LayerFor(-230.0f), panel->bot.Get());
  Engine::Application::Shutdown();
}

}  // namespace
