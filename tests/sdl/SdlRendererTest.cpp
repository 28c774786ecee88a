/*
 * Renders small canvases with an offscreen SdlRenderer and checks the captured PNG pixel by pixel:
 * sibling order, blending, clipping, texture orientation, text colour and bounds, and refused
 * input. The fixture installs its renderer in the static Screen, cases add views under canvas_,
 * and Shoot draws one frame and reads it back. Canvas positions run up from the centre while
 * picture rows run down from the top, so a view at height y is centred on row 160 - y. Textures
 * made directly on the renderer are destroyed by the case that made them.
 */
#include "Sdl/SdlRenderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/View/ViewTestSupport.h"
#include "SdlTestSupport.h"
#include "UI/Image.h"
#include "UI/RectMask.h"
#include "UI/Text.h"

namespace SdlTests {
namespace {

using Engine::Vector2;

constexpr int kWidth = 180;
constexpr int kHeight = 320;

// A canvas at the frame's size, so canvas units are pixels and its centre is (90, 160) from
// the lower left; drawn by the software renderer instead of the recording one.
class SdlRendererTest : public EngineTests::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    std::string error;
    sdl_ = Engine::SdlRenderer::Offscreen(kWidth, kHeight, error);
    ASSERT_NE(sdl_, nullptr) << error;
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::Screen::SetRenderer(sdl_.get());
    Engine::Screen::SetClearColor(Engine::Colors::Black);
    canvas_ = MakeCanvas("canvas", {.referenceResolution = {kWidth, kHeight}});
    path_ = (std::filesystem::temp_directory_path() / ("sdl-renderer-" + std::to_string(::getpid()) + ".png")).string();
  }
  void TearDown() override {
    // Screen's settings are static and outlive the fixture, so black is put back whatever a case
    // has set.
    Engine::Screen::SetClearColor(Engine::Colors::Black);
    // Views are taken down while the renderer still exists; Screen holds no ownership of it, only
    // the pointer from SetUp.
    ViewTest::TearDown();
    sdl_.reset();
    std::filesystem::remove(path_);
  }

  // The position is the offset of the image's centre from its parent's centre, y up: {0, 120} on
  // the canvas lands on pixel (90, 160 - 120 = 40). A null parent means the canvas. The game
  // object owns the returned image.
  Engine::Image* Add(const std::string& name, Vector2 position, Vector2 size, Engine::Color color,
                     Engine::Transform* parent = nullptr) {
    Engine::RectTransform* rt = MakeRect(name, parent != nullptr ? parent : canvas_->transform(), size);
    rt->SetAnchoredPosition(position);
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
  }

  // One frame drawn and written; the picture read back.
  Picture Shoot() {
    // Must come before RunFrame, as the request covers the next frame only.
    sdl_->CaptureNextFrame(path_);
    Engine::CanvasBatcher::RunFrame();
    EXPECT_EQ(sdl_->lastCaptureError(), "");
    return Picture(path_);
  }

  std::unique_ptr<Engine::SdlRenderer> sdl_;
  Engine::Canvas* canvas_ = nullptr;
  std::string path_;
};

struct Probe {
  const char* what;
  int x, y;  // pixel column and row from the top
  Rgba expected;
};

TEST_F(SdlRendererTest, DrawsImagesInSiblingOrderBlendedAndClipped) {
  auto* back = Add("back", {0, 0}, {0, 0}, Engine::ColorFromBytes(0, 0, 255));
  // The size counts on top of the span between the anchors, so {0, 0} with anchors at opposite
  // corners fills the canvas exactly.
  back->rectTransform()->SetAnchorMin({0, 0});
  back->rectTransform()->SetAnchorMax({1, 1});
  // Near the top: a renderer that forgets to flip y draws it near the bottom.
  Add("top", {0, 120}, {40, 40}, Engine::ColorFromBytes(255, 255, 0));
  Add("green", {-45, 0}, {60, 60}, Engine::ColorFromBytes(0, 255, 0));
  // Green spans columns 15..75 and red 40..100. Column 20 is thus green alone, and column 55 shows
  // which of the two was drawn last.
  Add("red", {-20, 0}, {60, 60}, Engine::ColorFromBytes(255, 0, 0));  // covers the green's right half
  // Half of white over blue gives 0.5 * 255 = 127.5, about 128, in red and green, while blue stays
  // 255.
  Add("veil", {50, 0}, {40, 40}, Engine::Color(1, 1, 1, 0.5f));
  // A 30x30 viewport at (45, -80) whose child of 100x100 is drawn only inside it.
  Engine::RectTransform* viewport = MakeRect("viewport", canvas_->transform(), {30, 30});
  // The viewport is centred on pixel (135, 240) and covers columns 120..150 and rows 225..255. Its
  // child would reach columns 85..185 and rows 190..290, so the probes at column 115 and row 215
  // are inside the child and turn blue only through clipping.
  viewport->SetAnchoredPosition({45, -80});
  viewport->gameObject()->AddComponent<Engine::RectMask>();
  Add("content", {0, 0}, {100, 100}, Engine::ColorFromBytes(255, 0, 255), viewport);

  Picture shot = Shoot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);
  const Rgba blue{0, 0, 255, 255};
  const std::vector<Probe> probes = {
      {"the top image", 90, 40, {255, 255, 0, 255}},
      {"the mirror of the top image", 90, 280, blue},
      {"the green image's uncovered left", 20, 160, {0, 255, 0, 255}},
      {"the overlap, where the later red wins", 55, 160, {255, 0, 0, 255}},
      {"half white over blue", 140, 160, {128, 128, 255, 255}},
      {"the clipped child inside its viewport", 135, 240, {255, 0, 255, 255}},
      {"the clipped child left of its viewport", 115, 240, blue},
      {"the clipped child above its viewport", 135, 215, blue},
      {"a corner of the background", 2, 317, blue},
  };
  // EXPECT rather than ASSERT, so one run reports every probe that is off.
  for (const Probe& p : probes) {
    const Rgba got = shot.At(p.x, p.y);
    EXPECT_TRUE(Near(got, p.expected)) << p.what << " at (" << p.x << ", " << p.y << "): " << Describe(got)
                                       << ", expected " << Describe(p.expected);
  }
}

TEST_F(SdlRendererTest, SamplesTexturesTheRightWayUp) {
  // Quadrants, rows from the top: red, green over blue, white.
  constexpr int side = 8;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool right = x >= side / 2;
      const bool bottom = y >= side / 2;
      const Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                             : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                   static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    }
  }
  // The renderer hands out a plain handle that the case must destroy itself; the sprite below goes
  // on holding it afterwards.
  const Engine::Texture texture = sdl_->CreateTexture(side, side, pixels);
  ASSERT_TRUE(texture);
  auto* image = Add("sprite", {0, 0}, {40, 40}, Engine::Colors::White);
  image->SetSprite(std::make_shared<Engine::Sprite>(Engine::Sprite{.texture = texture, .rect = {0, 0, side, side}}));
  // The image spans columns 70..110 and rows 140..180.
  Picture shot = Shoot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot.At(80, 150), {255, 0, 0, 255})) << Describe(shot.At(80, 150));
  EXPECT_TRUE(Near(shot.At(100, 150), {0, 255, 0, 255})) << Describe(shot.At(100, 150));
  EXPECT_TRUE(Near(shot.At(80, 170), {0, 0, 255, 255})) << Describe(shot.At(80, 170));
  EXPECT_TRUE(Near(shot.At(100, 170), {255, 255, 255, 255})) << Describe(shot.At(100, 170));
  sdl_->DestroyTexture(texture);
  // A destroyed texture draws nothing rather than something else.
  image->SetVerticesDirty();
  Picture after = Shoot();
  ASSERT_TRUE(after);
  // The image's own colour is white, so falling back to an untextured rect would show white here;
  // black is the clear colour.
  EXPECT_TRUE(Near(after.At(80, 150), {0, 0, 0, 255})) << Describe(after.At(80, 150));
}

TEST_F(SdlRendererTest, DrawsTextInItsColourInsideItsRect) {
  Engine::RectTransform* rt = MakeRect("label", canvas_->transform(), {160, 60});
  auto* text = rt->gameObject()->AddComponent<Engine::Text>();
  text->SetText("HHHH");
  text->SetFontSize(40);
  text->SetColor(Engine::ColorFromBytes(255, 255, 0));
  // The rect spans columns 10..170 and rows 130..190 (y down).
  Picture shot = Shoot();
  ASSERT_TRUE(shot);
  int inked = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba c = shot.At(x, y);
      // Skips the black background and the faint edges of the glyphs, whose channels are too dark
      // to judge the tint by. What remains must be yellow: green level with red, and little blue.
      if (c.r < 128) continue;
      ASSERT_GE(c.g, c.r - 3) << "text tinted wrong at " << x << ", " << y << ": " << Describe(c);
      ASSERT_LT(c.b, 60) << "text tinted wrong at " << x << ", " << y << ": " << Describe(c);
      const bool inRect = x >= 10 && x < 170 && y >= 130 && y < 190;
      (inRect ? inked : outside) += 1;
    }
  }
  // Without a lower bound on the ink, a frame with no text at all would pass the checks above.
  EXPECT_GT(inked, 200) << "too little of the text was drawn";
  EXPECT_EQ(outside, 0) << "text drawn outside its rect";
}

TEST_F(SdlRendererTest, RefusesTexturesWithTooFewPixelsAndReportsAnUnwritableCapture) {
  const std::vector<std::uint8_t> three(3 * 4, 255);
  // Three pixels are 12 bytes, and 2x2 needs 2 * 2 * 4 = 16.
  EXPECT_FALSE(sdl_->CreateTexture(2, 2, three));
  // A width of 0 needs no bytes, so the buffer is long enough and the refusal has to come from the
  // size itself.
  EXPECT_FALSE(sdl_->CreateTexture(0, 2, three));

  sdl_->CaptureNextFrame("/nonexistent-folder/frame.png");
  // Shoot is not used here because it expects an empty capture error.
  Engine::CanvasBatcher::RunFrame();
  // A failed capture is used up like a successful one, so it is not tried again on the following
  // frame.
  EXPECT_FALSE(sdl_->capturePending());
  EXPECT_NE(sdl_->lastCaptureError(), "");
}

}  // namespace
}  // namespace SdlTests
