/*
 * Checks that a background rect is scaled uniformly until it covers its parent. Each case builds a
 * parent with a child of its own size, adds the component, steps one frame and compares the
 * child's scale with the expected factor.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Framework/UI/ResizeBackgroundImage.h"
#include "UIScreenFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct CoverCase {
  const char* name;
  Vector2 parent;
  Vector2 own;
  // The larger of parent.x / own.x and parent.y / own.y: 720 / 100 = 7.2 against 1280 / 100 = 12.8
  // gives 12.8. With a zero own side the scale stays at 1.
  float scale;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class ResizeBackgroundImageTest : public UIScreenFixture, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ResizeBackgroundImageTest, TakesTheLargerRatioSoItCoversItsParent) {
  const CoverCase& c = GetParam();
  Engine::RectTransform* parent = MakeRect("Frame", {0, 0}, c.parent);
  Engine::RectTransform* bg = MakeRect("Background", {0, 0}, c.own, parent);
  bg->gameObject()->AddComponent<ResizeBackgroundImage>();
  EXPECT_EQ(bg->localScale(), Vector3(1)) << "it measures when it starts";
  Frames(1);
  const Vector3 s = bg->localScale();
  EXPECT_FLOAT_EQ(s.x, c.scale);
  EXPECT_EQ(s.y, s.x);
  EXPECT_EQ(s.z, s.x);
  // A zero side covers nothing at whatever scale, so the empty case skips this; the factor leaves
  // room for float rounding.
  if (c.own.x > 0 && c.own.y > 0) {
    EXPECT_GE(c.own.x * s.x, c.parent.x * (1 - 1e-6f));
    EXPECT_GE(c.own.y * s.y, c.parent.y * (1 - 1e-6f));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeBackgroundImageTest,
                         ::testing::Values(CoverCase{"TallerParent", {720, 1280}, {100, 100}, 12.8f},
                                           CoverCase{"WiderParent", {1000, 500}, {200, 200}, 5.0f},
                                           CoverCase{"ShrinksAWideImage", {300, 300}, {600, 200}, 1.5f},
                                           CoverCase{"AlreadyCovering", {400, 300}, {400, 300}, 1.0f},
                                           CoverCase{"EmptyImageStaysAsItIs", {400, 300}, {0, 300}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
