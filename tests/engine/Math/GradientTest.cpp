#include "Math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace EngineTests {
namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::GradientMode;

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// A power bar's ramp: light blue, yellow at half, orange-red at full; alpha 1 throughout.
Gradient PowerRamp(GradientMode mode = GradientMode::Blend) {
  return Gradient({{{0, 0.74f, 1, 1}, 0}, {{1, 0.82f, 0, 1}, 0.5f}, {{1, 0.24f, 0, 1}, 1}}, {{1, 0}, {1, 0.5f}, {1, 1}},
                  mode);
}

struct Point {
  float t;
  Color want;
};

TEST(GradientTest, BlendsBetweenKeysAndClampsT) {
  const Gradient ramp = PowerRamp();
  for (const Point& p : std::vector<Point>{{0, {0, 0.74f, 1, 1}},
                                           {0.25f, {0.5f, 0.78f, 0.5f, 1}},
                                           {0.5f, {1, 0.82f, 0, 1}},
                                           {0.75f, {1, 0.53f, 0, 1}},
                                           {1, {1, 0.24f, 0, 1}},
                                           {-3, {0, 0.74f, 1, 1}},
                                           {7, {1, 0.24f, 0, 1}},
                                           {std::nanf(""), {0, 0.74f, 1, 1}}}) {
    SCOPED_TRACE(p.t);
    ExpectColor(ramp.Evaluate(p.t), p.want);
  }
}

TEST(GradientTest, FixedHoldsEachKeyUntilTheNext) {
  const Gradient ramp = PowerRamp(GradientMode::Fixed);
  ExpectColor(ramp.Evaluate(0.49f), {0, 0.74f, 1, 1});
  ExpectColor(ramp.Evaluate(0.5f), {1, 0.82f, 0, 1});
  ExpectColor(ramp.Evaluate(0.99f), {1, 0.82f, 0, 1});
  ExpectColor(ramp.Evaluate(1), {1, 0.24f, 0, 1});
}

// Alpha comes from its own keys, whatever the colour keys' alpha; keys given out of order are
// sorted and times outside 0..1 clamped; missing keys mean white and opaque.
TEST(GradientTest, AlphaKeysOrderAndDefaults) {
  const Gradient fade({{{1, 0, 0, 0}, 1.5f}, {{0, 0, 1, 0}, 0}}, {{0, 1}, {1, 0}});
  ASSERT_EQ(fade.colorKeys().size(), 2u);
  EXPECT_FLOAT_EQ(fade.colorKeys()[1].time, 1);
  ExpectColor(fade.Evaluate(0.25f), {0.25f, 0, 0.75f, 0.75f});
  ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
  ExpectColor(Gradient({{{0.2f, 0.4f, 0.6f, 0}, 0.5f}}, {}).Evaluate(0.9f), {0.2f, 0.4f, 0.6f, 1});
}

}  // namespace
}  // namespace EngineTests
