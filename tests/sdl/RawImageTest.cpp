/*
 * Draws a RawImage through an offscreen SdlRenderer and checks pixels of the PNG it writes. The
 * fixture points the static Screen at its own renderer and builds a canvas with one small picture;
 * the cases set texture, uv rect and colour, call Shoot for one frame, and compare probes with
 * Near. Pixel rows count down from the top while v runs up, so a new probe needs both directions
 * in mind. The last case replaces the fixture's renderer with a larger one and builds its own
 * canvas.
 */
#include "UI/RawImage.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine/View/ViewTestSupport.h"
#include "Assets/ImageData.h"
#include "CaseNames.h"
#include "Sdl/SdlRenderer.h"
#include "SdlTestSupport.h"

namespace SdlTests {
namespace {

using Engine::Rect;
using TestCases::PrintTo;
using Engine::Vector2;

constexpr int kWidth = 180;
constexpr int kHeight = 320;
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// A loaded 8x8 picture of four quarters (rows from the top: red, green; blue, white) shown by a raw image of
// 40x40 in the middle of a canvas at the frame's size, drawn by the software renderer.
class RawImageTest : public EngineTests::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    std::string error;
    sdl_ = Engine::SdlRenderer::Offscreen(kWidth, kHeight, error);
    ASSERT_NE(sdl_, nullptr) << error;
    Engine::Screen::SetSize(kWidth, kHeight);
    Engine::Screen::SetRenderer(sdl_.get());
    Engine::Screen::SetClearColor(Engine::Colors::Black);
    // With the reference resolution equal to the screen size, one canvas unit is one pixel. The
    // centred 40x40 picture therefore starts at column (180 - 40) / 2 = 70 and row (320 - 40) / 2
    // = 140, which the probes rely on.
    Engine::Canvas* canvas = MakeCanvas("canvas", {.referenceResolution = {kWidth, kHeight}});
    image_ = MakeRect("picture", canvas->transform(), {40, 40})->gameObject()->AddComponent<Engine::RawImage>();
    constexpr int side = 8;
    Engine::ImageData data{.width = side, .height = side, .pixels = {}};
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const bool right = x >= side / 2;
        const Rgba c = y < side / 2 ? (right ? kGreen : kRed) : (right ? kWhite : kBlue);
        data.pixels.insert(data.pixels.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                               static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
      }
    }
    texture_ = std::make_shared<Engine::TextureAsset>(data);
    path_ = (std::filesystem::temp_directory_path() / ("raw-image-" + std::to_string(::getpid()) + ".png")).string();
  }
  // The views go before the renderer they were drawn with, because Screen was given only a raw
  // pointer to sdl_. image_ owns nothing, so it is cleared before the base class takes down the
  // scene.
  void TearDown() override {
    image_ = nullptr;
    texture_.reset();
    ViewTest::TearDown();
    sdl_.reset();
    std::filesystem::remove(path_);
  }

  // The capture has to be requested before RunFrame, since it applies to the next frame drawn.
  // EXPECT is used because a gtest ASSERT cannot return from a function with a result; callers
  // check the Picture themselves before reading pixels.
  Picture Shoot() {
    sdl_->CaptureNextFrame(path_);
    Engine::CanvasBatcher::RunFrame();
    EXPECT_EQ(sdl_->lastCaptureError(), "");
    return Picture(path_);
  }

  std::unique_ptr<Engine::SdlRenderer> sdl_;
  std::shared_ptr<Engine::TextureAsset> texture_;
  Engine::RawImage* image_ = nullptr;
  std::string path_;
};

// The image spans columns 70..110 and rows 140..180; probes at its four quarters.
struct Shown {
  const char* name;
  // x, y, width and height in texture fractions. A negative width runs u backwards: with {1, 0,
  // -1, 1} a pixel a quarter of the way across reads u = 1 - 0.25 = 0.75, the right half of the
  // texture, so green shows at the upper left.
  Rect uvRect;
  Engine::Color color;
  Rgba upperLeft, upperRight, lowerLeft, lowerRight;
};

class RawImagePixelsTest : public RawImageTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(RawImagePixelsTest, ShowsThePartOfTheTextureInItsColour) {
  image_->SetTexture(texture_);
  image_->SetUVRect(GetParam().uvRect);
  image_->SetColor(GetParam().color);
  Picture shot = Shoot();
  ASSERT_TRUE(shot);
  // Each quarter of the picture is 20x20 pixels, and the probes sit at its middle, 10 pixels from
  // the seams where neighbouring colours could blend. Column 60 lies left of the picture and must
  // keep the clear colour.
  const struct {
    const char* where;
    int x, y;
    Rgba want;
  } probes[] = {{"upper left", 80, 150, GetParam().upperLeft},
                {"upper right", 100, 150, GetParam().upperRight},
                {"lower left", 80, 170, GetParam().lowerLeft},
                {"lower right", 100, 170, GetParam().lowerRight},
                {"outside", 60, 160, kBlack}};
  for (const auto& p : probes) {
    EXPECT_TRUE(Near(shot.At(p.x, p.y), p.want)) << p.where << ": " << Describe(shot.At(p.x, p.y)) << ", expected "
                                                 << Describe(p.want);
  }
}

// The tint multiplies each channel: red times red stays red, green and blue lose their only
// channel and turn black, and white becomes red. The names become part of the gtest case names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Parts, RawImagePixelsTest,
    ::testing::Values(Shown{"Whole", {0, 0, 1, 1}, Engine::Colors::White, kRed, kGreen, kBlue, kWhite},
                      // v runs up: the upper half of the picture is v 0.5..1.
                      Shown{"UpperRightQuarter", {0.5f, 0.5f, 0.5f, 0.5f}, Engine::Colors::White, kGreen, kGreen, kGreen, kGreen},
                      Shown{"MirroredSideways", {1, 0, -1, 1}, Engine::Colors::White, kGreen, kRed, kWhite, kBlue},
                      Shown{"TintedRed", {0, 0, 1, 1}, Engine::Colors::Red, kRed, kBlack, kBlack, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a texture it is a plain rect in its colour; native size is the shown part's texels.
TEST_F(RawImageTest, WithoutATextureDrawsItsColourAndSizesToTheTexture) {
  image_->SetColor(Engine::Colors::Blue);
  Picture plain = Shoot();
  ASSERT_TRUE(plain);
  EXPECT_TRUE(Near(plain.At(90, 160), kBlue)) << Describe(plain.At(90, 160));
  // With no texture there is no native size to take, so the rect keeps its 40x40.
  image_->SetNativeSize();
  EXPECT_EQ(image_->rectTransform()->rect().size(), Vector2(40, 40));

  image_->SetTexture(texture_);
  image_->SetUVRect({0, 0, 0.5f, 1});
  // Half the width and the full height of 8x8 texels are shown: 0.5 * 8 = 4 by 1 * 8 = 8.
  image_->SetNativeSize();
  EXPECT_EQ(image_->rectTransform()->rect().size(), Vector2(4, 8));
}

// A whole background stretched over a phone-sized frame: the software blit's arithmetic
// overflows on triangles that large, so the renderer draws them in parts; every quarter shows.
TEST_F(RawImageTest, ALargeTextureOverALargeFrameShowsEveryQuarter) {
  constexpr int frameWidth = 1080, frameHeight = 1920, texWidth = 540, texHeight = 960;
  std::string error;
  auto big = Engine::SdlRenderer::Offscreen(frameWidth, frameHeight, error);
  ASSERT_NE(big, nullptr) << error;
  image_ = nullptr;
  texture_.reset();
  Engine::Screen::SetSize(frameWidth, frameHeight);
  Engine::Screen::SetRenderer(big.get());
  // Screen already points at the new renderer when this assignment destroys the old one. Moving
  // the unique_ptr leaves the object at its address, so the pointer given to Screen stays valid,
  // and Shoot and TearDown now work on the large renderer.
  sdl_ = std::move(big);
  Engine::Canvas* canvas = MakeCanvas("phone", {.referenceResolution = {frameWidth, frameHeight}});
  auto* image = MakeRect("background", canvas->transform(), {frameWidth, frameHeight})
                    ->gameObject()
                    ->AddComponent<Engine::RawImage>();
  Engine::ImageData data{.width = texWidth, .height = texHeight, .pixels = {}};
  data.pixels.reserve(static_cast<std::size_t>(texWidth) * texHeight * 4);
  for (int y = 0; y < texHeight; ++y) {
    for (int x = 0; x < texWidth; ++x) {
      const bool right = x >= texWidth / 2;
      const Rgba c = y < texHeight / 2 ? (right ? kGreen : kRed) : (right ? kWhite : kBlue);
      data.pixels.insert(data.pixels.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                             static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    }
  }
  auto texture = std::make_shared<Engine::TextureAsset>(data);
  image->SetTexture(texture);
  Picture shot = Shoot();
  ASSERT_TRUE(shot);
  // The colours meet at column 540 and row 960. The last two probes lie 10 pixels either side of
  // that point, the others 10 pixels or so from the frame's corners.
  const struct {
    const char* where;
    int x, y;
    Rgba want;
  } probes[] = {{"upper left", 10, 10, kRed},        {"upper right", 1070, 10, kGreen},
                {"lower left", 10, 1910, kBlue},     {"lower right", 1070, 1910, kWhite},
                {"near the middle", 530, 950, kRed}, {"past the middle", 550, 970, kWhite}};
  for (const auto& p : probes) {
    EXPECT_TRUE(Near(shot.At(p.x, p.y), p.want)) << p.where << ": " << Describe(shot.At(p.x, p.y)) << ", expected "
                                                 << Describe(p.want);
  }
  // Detaches the texture while the renderer in sdl_ still exists and before the local shared
  // pointer goes out of scope.
  image->SetTexture(nullptr);
}

}  // namespace
}  // namespace SdlTests
