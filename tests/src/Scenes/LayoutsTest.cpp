/*
 * Shows the layouts found in the content folder one by one through the viewer and checks that the
 * renderer drew something exactly when a layout has a visible graphic. A second test builds the
 * splash overlay and checks that its fields point at the right objects of the layout and that its
 * art appears once the sprites have arrived. Both rely on the fixture's screen size and recording
 * renderer, and advance the engine in steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Framework/Localization/LocalizedText.h"
#include "Framework/UI/OutlineEx.h"
#include "GameTestFixture.h"
#include "Main/SplashCanvas.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/LayoutViewer.h"
#include "Scenes/SplashOverlay.h"
#include "UI/Canvas.h"
#include "UI/Graphic.h"
#include "UI/Image.h"
#include "UI/Text.h"

namespace {

// Walks the tree depth first, a parent before its children, and appends to the list without
// clearing it. Hidden and disabled graphics are included, so the caller has to filter them.
void CollectGraphics(const Engine::GameObject* go, std::vector<const Engine::Graphic*>& out) {
  for (const auto* g : go->GetComponents<Engine::Graphic>()) out.push_back(g);
  for (std::size_t i = 0; i < go->childCount(); ++i) CollectGraphics(go->GetChild(i), out);
}

// The layouts of the build on a 720x1280 screen with the recording renderer, as the app draws.
class LayoutsTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
  }
  // The screen lets go of the renderer only after the base fixture is torn down, and before the
  // member itself is destroyed.
  void TearDown() override {
    GameTestFixture::TearDown();
    Engine::Screen::SetRenderer(nullptr);
  }
  static void Step(int frames = 1) { Engine::Application::StepFrames(frames, 1.0f / 60.0f); }

  // Reads the folder itself, so a newly added layout is covered without a change here. Subfolders
  // are not entered, and the names lose their extension: "menu.json" would give "menu".
  static std::vector<std::string> ShippedLayouts() {
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(Engine::Resources::ContentRoot()) / "layouts";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no set order; sorting keeps the order of the run the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
  }

  Engine::NullRenderer renderer_;
};

TEST_F(LayoutsTest, EveryShippedLayoutIsInstancedAndDrawn) {
  const auto names = ShippedLayouts();
  // Without this check an empty folder would let the loop pass with nothing tested.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    LayoutViewer::Show(name);
    // Waits at most 60 frames, one second of engine time, so a load that never ends fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 60 && LayoutViewer::state() == LayoutViewer::State::Loading; ++i) Step();
    ASSERT_EQ(LayoutViewer::state(), LayoutViewer::State::Shown) << name << ": " << LayoutViewer::failure();
    Step(3);
    Engine::GameObject* shown = LayoutViewer::instance();
    ASSERT_NE(shown, nullptr) << name;
    // What shows of it is drawn; a layout whose parts all start hidden draws nothing.
    std::vector<const Engine::Graphic*> graphics;
    CollectGraphics(shown, graphics);
    const bool visible = std::any_of(graphics.begin(), graphics.end(),
                                     [](const Engine::Graphic* g) { return g->isActiveAndEnabled() && g->alpha() > 0.0f; });
    EXPECT_TRUE(renderer_.lastFrame().ended) << name;
    // Checked both ways: a visible graphic must give at least one batch, and a layout with none
    // must give no batch.
    EXPECT_EQ(!renderer_.lastFrame().batches.empty(), visible) << name;
  }
}

TEST_F(LayoutsTest, TheOverlayLayoutWiresItsViewAboveEveryScreen) {
  SplashCanvas* splash = SplashOverlay::Build();
  ASSERT_NE(splash, nullptr);
  Engine::GameObject* root = splash->gameObject();
  EXPECT_EQ(root->GetComponent<Engine::Canvas>()->sortingOrder(), SplashOverlay::SortingOrder);
  ASSERT_TRUE(splash->overlay);
  EXPECT_EQ(splash->overlay.Get(), root->FindChild("Overlay"));
  EXPECT_FALSE(splash->overlay->activeSelf()) << "it starts hidden";
  Engine::GameObject* card = splash->overlay->FindChild("Card");
  ASSERT_NE(card, nullptr);
  // Compares object identity along the path by name, so a field wired to another image of the same
  // kind would fail.
  EXPECT_EQ(splash->splashImage.Get(), card->FindChild("Track")->FindChild("Fill")->GetComponent<Engine::Image>());
  EXPECT_EQ(splash->splashImage->type(), Engine::ImageType::Filled);
  EXPECT_EQ(splash->splashImage->fillAmount(), 0.0f);
  EXPECT_EQ(splash->SplashGame.Get(), splash->overlay->FindChild("SplashGame"));
  Engine::GameObject* title = card->FindChild("Title");
  EXPECT_EQ(title->GetComponent<LocalizedText>()->tag(), "game_title");
  EXPECT_EQ(title->GetComponent<Engine::Text>()->fontSize(), 84);
  EXPECT_NE(title->GetComponent<OutlineEx>(), nullptr);

  // Its sprites come from the atlases a frame or two later; the images wait hidden for them.
  auto* art = card->GetComponent<Engine::Image>();
  EXPECT_FALSE(art->enabled());
  // The overlay starts inactive, so it is shown before the steps in which its art is expected to
  // appear.
  splash->ShowSplash(false);
  Step(3);
  EXPECT_TRUE(art->enabled());
  EXPECT_NE(art->sprite(), nullptr);
}

}  // namespace
