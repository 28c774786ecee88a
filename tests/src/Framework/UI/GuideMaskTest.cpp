/*
 * Tests an overlay that leaves a rectangular hole over a target, both in the mesh it draws and in
 * the taps it lets through. The fixture puts a button under the overlay, and focusing places the
 * hole on that button. Simulated taps then show through the click count whether the button was
 * reached. Drawing and tap passage are checked separately because they can disagree.
 */
#include <gtest/gtest.h>

#include "Framework/UI/GuideMask.h"
#include "UIScreenFixture.h"

#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

// A button of 80 x 60 at (100, 200) under a full-screen overlay focused on it: its hole spans
// (60, 170) to (140, 230) in canvas units.
class GuideMaskTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    MakeButton("Target", {100, 200}, &clicks_, {80, 60});
    Engine::RectTransform* overlay = MakeRect("Overlay", {0, 0}, {720, 1280});
    // The hole must exist under its expected name before Init runs, since Init looks it up.
    MakeRect(GuideMask::HoleName, {0, 0}, {10, 10}, overlay);
    mask_ = overlay->gameObject()->AddComponent<GuideMask>();
    mask_->Init();
  }
  void Focus() {
    mask_->FocusOn(canvas_->transform()->Find("Target")->gameObject()->GetComponent<Engine::RectTransform>());
  }
  // Taps, then lets the quarter-second click lock pass.
  void TapAndSettle(Engine::Vector2 point) {
    Tap(point);
    Wait(0.25f);
  }

  int clicks_ = 0;
  GuideMask* mask_ = nullptr;
};

TEST_F(GuideMaskTest, InitFindsTheHoleBecomesSelfAndHides) {
  EXPECT_EQ(GuideMask::Self(), mask_);
  ASSERT_NE(mask_->Hole(), nullptr);
  EXPECT_FALSE(mask_->gameObject()->activeSelf());
}

TEST_F(GuideMaskTest, FocusOnCutsTheTargetOutOfTheDrawnFrame) {
  Focus();
  EXPECT_TRUE(mask_->gameObject()->activeSelf());
  EXPECT_EQ(mask_->Target(), mask_->Hole());
  EXPECT_EQ(mask_->HoleMin(), Engine::Vector2(60, 170));
  EXPECT_EQ(mask_->HoleMax(), Engine::Vector2(140, 230));
  const Engine::Mesh& mesh = mask_->mesh();
  // Corners of the frame between the 720 x 1280 screen, whose half size gives 360 and 640, and the
  // hole. Index 1 is the hole's lower left corner, which a later test relies on.
  const Engine::Vector2 expected[] = {{-360, -640}, {60, 170}, {140, 170}, {360, -640},
                                      {140, 230},   {360, 640}, {60, 230}, {-360, 640}};
  ASSERT_EQ(mesh.vertexCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(mesh.vertices[i].position, expected[i]) << "vertex " << i;
    EXPECT_EQ(mesh.vertices[i].uv, Engine::Vector2(0.0f));
  }
  // Four sides around the hole, each of two triangles with three indices, make 24.
  EXPECT_EQ(mesh.indices.size(), 24u);
}

struct TapCase {
  const char* name;
  Engine::Vector2 point;
  bool reachesTarget;
};

// Combines the mask fixture with a parameter, so the plain tests of the base are not repeated for
// each point.
class GuideMaskTapTest : public GuideMaskTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GuideMaskTapTest, OnlyATapInsideTheHoleReachesTheTarget) {
  Focus();
  Frames(1);
  Tap(GetParam().point);
  EXPECT_EQ(clicks_, GetParam().reachesTarget ? 1 : 0);
}

// The hole spans 60 to 140 across and 170 to 230 up, so the points lie one unit inside or outside
// its edges.
INSTANTIATE_TEST_SUITE_P(Points, GuideMaskTapTest,
                         ::testing::Values(TapCase{"Centre", {100, 200}, true},
                                           TapCase{"InsideLowerLeft", {61, 171}, true},
                                           TapCase{"OneUnitLeft", {59, 200}, false},
                                           TapCase{"OneUnitAbove", {100, 231}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target moving away leaves the hole where it was placed; moving the hole moves the drawing.
TEST_F(GuideMaskTest, TheHoleIsPlacedOnceAndFollowedEveryLateUpdate) {
  Focus();
  Frames(1);
  Engine::RectTransform* target = canvas_->transform()->Find("Target")->gameObject()->GetComponent<Engine::RectTransform>();
  target->SetAnchoredPosition({-100, -200});
  Frames(1);
  // The target has moved by now, yet the hole still has the corner it got from FocusOn.
  EXPECT_EQ(mask_->HoleMin(), Engine::Vector2(60, 170));
  mask_->Hole()->SetAnchoredPosition({0, 0});
  Frames(1);
  // The hole keeps its 80 x 60 size around the new centre, which puts its lower left corner at
  // (-40, -30).
  EXPECT_EQ(mask_->HoleMin(), Engine::Vector2(-40, -30));
  EXPECT_EQ(mask_->mesh().vertices[1].position, Engine::Vector2(-40, -30));
  // This is the target's new place, but it lies outside the moved hole, so the overlay keeps the
  // tap.
  Tap({-100, -200});
  EXPECT_EQ(clicks_, 0);
}

// With the hole's object inactive the drawn frame covers everything, yet taps inside the hole's
// rectangle still go through.
TEST_F(GuideMaskTest, AnInactiveHoleClosesTheDrawingButNotThePassage) {
  Focus();
  mask_->Hole()->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(mask_->HoleMin(), Engine::Vector2(0.0f));
  EXPECT_EQ(mask_->HoleMax(), Engine::Vector2(0.0f));
  // Letting the click lock pass matters: otherwise the second tap could be ignored because of the
  // lock, and the unchanged count would prove nothing about the mask.
  TapAndSettle({100, 200});
  EXPECT_EQ(clicks_, 1);
  // At a height of 100 the point is below the hole's lower edge of 170.
  TapAndSettle({100, 100});
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
