#include "Sdl/SdlRunLoop.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/View/ViewTestSupport.h"
#include "Assets/AssetStore.h"
#include "SdlTestSupport.h"
#include "Sdl/SdlInputSource.h"
#include "Sdl/SdlRenderer.h"
#include "Sdl/SdlWindow.h"
#include "UI/Image.h"

namespace SdlTests {
namespace {

using Engine::Vector2;

// A window of SDL's dummy video driver (no display needed), drawn by SDL's software
// renderer on the window's surface; the driver loads no GL library.
class SdlRunLoopTest : public EngineTests::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::string error;
    window_ = Engine::SdlWindow::Open({.title = "test", .width = 180, .height = 320}, error);
    if (!window_) GTEST_SKIP() << "no dummy window: " << error;
    sdl_ = Engine::SdlRenderer::ForWindow(window_->sdlWindow(), error);
    ASSERT_NE(sdl_, nullptr) << error;
    Engine::Screen::SetRenderer(sdl_.get());
    path_ = (std::filesystem::temp_directory_path() / ("sdl-run-loop-" + std::to_string(::getpid()) + ".png")).string();
  }
  void TearDown() override {
    ViewTest::TearDown();
    sdl_.reset();
    window_.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    std::filesystem::remove(path_);
  }

  std::unique_ptr<Engine::SdlWindow> window_;
  std::unique_ptr<Engine::SdlRenderer> sdl_;
  std::string path_;
};

// Real frames never wait for a loader's worker; the simulated clock's delivery comes back
// when the loop ends.
TEST_F(SdlRunLoopTest, FramesOfTheLoopDeliverOnlyReadyLoads) {
  std::vector<Engine::AssetDelivery> seen;
  Engine::SdlRunLoop::Run({.maxFrames = 2, .afterFrame = [&](int) { seen.push_back(Engine::AssetStore::delivery()); }});
  EXPECT_EQ(seen, (std::vector<Engine::AssetDelivery>(2, Engine::AssetDelivery::WhenReady)));
  EXPECT_EQ(Engine::AssetStore::delivery(), Engine::AssetDelivery::NextFrame);
}

// The window manager makes the window wider: before the next frame the screen takes the new
// size, so the canvas is fitted to the whole window (nothing cropped) and a click at its far
// corner maps at the new height.
TEST_F(SdlRunLoopTest, AWindowResizeBecomesTheScreensSize) {
  auto* canvas = MakeCanvas("canvas", {.referenceResolution = {180, 320}});
  Engine::RectTransform* rt = MakeRect("backdrop", canvas->transform(), {0, 0});
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::ColorFromBytes(40, 200, 90));
  ASSERT_EQ(Engine::Screen::size(), Vector2(180, 320));

  SDL_SetWindowSize(window_->sdlWindow(), 240, 320);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 239;
  click.button.y = 0;
  SDL_PushEvent(&click);
  Engine::SdlInputSource input;
  sdl_->CaptureNextFrame(path_);
  EXPECT_EQ(Engine::SdlRunLoop::Run({.input = &input, .maxFrames = 1, .defaultFrameRate = 0, .afterFrame = {}}), 1);

  EXPECT_EQ(window_->width(), 240);
  EXPECT_EQ(Engine::Screen::size(), Vector2(240, 320));
  std::vector<Engine::InputEvent> events;
  input.Poll(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].position, Vector2(239.5f, 319.5f));

  ASSERT_EQ(sdl_->lastCaptureError(), "");
  Picture picture(path_);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture.width(), 240);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{239, 0}, std::pair{0, 319}, std::pair{239, 319}}) {
    EXPECT_TRUE(Near(picture.At(x, y), Rgba{40, 200, 90, 255})) << x << ", " << y << ": " << Describe(picture.At(x, y));
  }
}

}  // namespace
}  // namespace SdlTests
