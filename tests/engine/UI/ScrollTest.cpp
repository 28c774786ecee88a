/*
 * Drives a scroll view and a carousel with scripted presses, moves and releases, and checks where
 * their content comes to rest and what their callbacks report. Each test calls its fixture's Build
 * first, which makes the widget, subscribes a recorder to its change event and runs a frame so
 * that the layout is in place before input arrives. Gestures are given in canvas units with y up
 * and take a frame for each step. Both widgets are also checked for a press that halts movement
 * already under way.
 */
#include <string>
#include <vector>

#include "UI/Button.h"
#include "UI/Carousel.h"
#include "UI/RectMask.h"
#include "UI/ScrollView.h"
#include "UITestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::RectTransform;
using Engine::Vector2;

class ScrollViewTest : public UITest {
 protected:
  // A 300x400 viewport at the centre and a 1000-high content hanging from its top.
  void Build(Engine::ScrollViewSettings settings = {}) {
    Engine::Image* viewport = MakeImage("viewport", {0, 0}, {300, 400});
    viewport->gameObject()->AddComponent<Engine::RectMask>();
    content_ = MakeRect("content", viewport->transform(), {0, 1000});
    // Anchored to the viewport's top edge with its pivot at its own top, the content's anchored y
    // is simply the distance scrolled, from 0 at the top to 1000 - 400 = 600 at the bottom. The
    // zero width delta makes it as wide as the viewport.
    content_->SetAnchorMin({0, 1});
    content_->SetAnchorMax({1, 1});
    content_->SetPivot({0.5f, 1});
    scroll_ = viewport->gameObject()->AddComponent<Engine::ScrollView>(settings);
    scroll_->SetContent(content_);
    scroll_->onValueChanged().Add([this](Vector2 p) { changes_.push_back(p.y); });
    Frame();
  }
  RectTransform* content_ = nullptr;
  Engine::ScrollView* scroll_ = nullptr;
  // The vertical positions reported by the view, oldest first.
  std::vector<float> changes_;
};

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTopToBottomAndIsClamped) {
  Build();
  EXPECT_FLOAT_EQ(scroll_->contentHeight(), 1000);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  struct Case {
    float set, offset, read;
  };
  // The offset is (1 - position) * 600 after clamping to 0..1: 0.25 gives 450, while 2 is taken as
  // 1 and gives 0.
  for (const Case c : {Case{0, 600, 0}, Case{0.5f, 300, 0.5f}, Case{0.25f, 450, 0.25f}, Case{2, 0, 1}, Case{-1, 600, 0}}) {
    SCOPED_TRACE(c.set);
    scroll_->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(content_->anchoredPosition().y, c.offset, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.read, 1e-5f);
  }
  // Positions set from code are not reported; the drag tests show that those set by the pointer
  // are.
  EXPECT_TRUE(changes_.empty());

  // A content shorter than the viewport stays at the top.
  content_->SetSizeDelta({0, 100});
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithThePointerWithinItsEnds) {
  // Without inertia the content stays where the release left it, so the distances can be checked
  // exactly.
  Build(Engine::ScrollViewSettings{.inertia = false});
  Drag({0, -100}, {0, 100});
  EXPECT_NEAR(content_->anchoredPosition().y, 200, 1e-3f);
  // Dragging up by 200 uses a third of the 600 range, leaving the position at about 0.667.
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1 - 200.0f / 600.0f, 1e-4f);
  ASSERT_FALSE(changes_.empty());
  EXPECT_NEAR(changes_.back(), scroll_->verticalNormalizedPosition(), 1e-5f);
  Frames(10);
  EXPECT_NEAR(content_->anchoredPosition().y, 200, 1e-3f);

  // Past the top: held there, and nothing to report.
  Drag({0, 100}, {0, -150});
  // The drag goes down by 250 but only 200 is left to the top, so the last 50 has no effect.
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
  changes_.clear();
  Drag({0, 100}, {0, -50});
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollViewTest, WithInertiaTheContentGlidesOnAndStops) {
  Build();
  Drag({0, -100}, {0, 60});
  // Read after the frame that handled the release, so any further movement comes from the glide
  // alone.
  const float released = content_->anchoredPosition().y;
  Frames(5);
  const float gliding = content_->anchoredPosition().y;
  EXPECT_GT(gliding, released);
  Frames(200);
  // Compared exactly: the glide must end at zero rather than creep on ever more slowly.
  EXPECT_EQ(scroll_->velocity(), 0.0f);
  const float rest = content_->anchoredPosition().y;
  Frames(5);
  EXPECT_EQ(content_->anchoredPosition().y, rest);
  EXPECT_LE(rest, 600.001f);
  // A press stops a glide at once (from the top, so the glide is not held at the end).
  scroll_->SetVerticalNormalizedPosition(1);
  Drag({0, -100}, {0, 60}, 4, true);
  // Guards the checks below, which would prove nothing if the content were already at rest.
  ASSERT_GT(scroll_->velocity(), 0.0f);
  const float before = content_->anchoredPosition().y;
  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_EQ(scroll_->velocity(), 0.0f);
  EXPECT_EQ(content_->anchoredPosition().y, before);
  // The pointer is still down here, so holding it must not restart the glide.
  Frames(5);
  EXPECT_EQ(content_->anchoredPosition().y, before);
}

TEST_F(ScrollViewTest, AButtonInTheListIsClickedByATapButNotByADrag) {
  Build(Engine::ScrollViewSettings{.inertia = false});
  Engine::Image* cell = MakeImage("cell", {0, -100}, {200, 80}, content_);
  cell->rectTransform()->SetAnchorMin({0.5f, 1});
  cell->rectTransform()->SetAnchorMax({0.5f, 1});
  int clicks = 0;
  cell->gameObject()->AddComponent<Engine::Button>()->onClick().Add([&] { ++clicks; });
  Frame();
  // The cell hangs 100 below the content's top, which is the viewport's top (canvas y 200).
  Tap({0, 100});
  EXPECT_EQ(clicks, 1);
  // The content follows the pointer by 60, so the release is still over the cell. It is the drag
  // that withholds the click, not a release elsewhere.
  Drag({0, 100}, {0, 160});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content_->anchoredPosition().y, 60, 1e-3f);
}

class CarouselTest : public UITest {
 protected:
  void Build() {
    Engine::Image* strip = MakeImage("strip", {0, 0}, {720, 300});
    carousel_ = strip->gameObject()->AddComponent<Engine::Carousel>(Engine::CarouselSettings{.cellInterval = 200});
    for (int i = 0; i < 5; ++i) cells_.push_back(MakeRect("cell" + std::to_string(i), strip->transform(), {150, 150}));
    carousel_->onSelectionChanged().Add([this](int i) { selections_.push_back(i); });
    // The cells are added after the carousel, so it is refreshed to take them in. Clearing
    // afterwards lets each test start with an empty record, whatever the refresh reported.
    carousel_->Refresh();
    selections_.clear();
    Frame();
  }
  Engine::Carousel* carousel_ = nullptr;
  std::vector<RectTransform*> cells_;
  std::vector<int> selections_;
};

TEST_F(CarouselTest, PlacesCellsAroundTheMiddleAndJumps) {
  Build();
  EXPECT_EQ(carousel_->cellCount(), 5);
  EXPECT_EQ(carousel_->selectedIndex(), 0);
  EXPECT_FLOAT_EQ(cells_[1]->anchoredPosition().x, 200);
  carousel_->JumpTo(3);
  // A cell's x is (index - position) * 200, so at position 3 cell 0 lies at -600. CellOffset gives
  // the same distance counted in cells.
  EXPECT_FLOAT_EQ(cells_[3]->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(cells_[0]->anchoredPosition().x, -600);
  EXPECT_FLOAT_EQ(carousel_->CellOffset(4), 1);
  // An index past the end is held to the last cell, and each of the two jumps is reported once.
  carousel_->JumpTo(99);
  EXPECT_EQ(carousel_->selectedIndex(), 4);
  EXPECT_EQ(selections_, (std::vector<int>{3, 4}));

  // A glide eases out and lands on the cell.
  carousel_->ScrollTo(2, 0.4f);
  Frames(1, 0.2f);
  // Halfway through the time a cubic ease-out has covered 1 - 0.5^3 = 0.875 of the way from 4 to
  // 2, which is position 2.25.
  EXPECT_NEAR(carousel_->position(), 4 - 2 * 0.875f, 1e-4f);
  Frames(1, 0.2f);
  EXPECT_FLOAT_EQ(carousel_->position(), 2);
  EXPECT_FALSE(carousel_->isMoving());
}

// A press on the strip stops a glide where it is.
TEST_F(CarouselTest, APressStopsAGlide) {
  Build();
  carousel_->ScrollTo(4, 1.0f);
  Frames(1, 0.1f);
  ASSERT_TRUE(carousel_->isMoving());
  const float before = carousel_->position();
  EXPECT_GT(before, 0.0f);
  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_FALSE(carousel_->isMoving());
  // The press is held through these frames: the strip stays between cells and does not snap while
  // the pointer is down.
  Frames(5);
  EXPECT_EQ(carousel_->position(), before);
  input_.Release(Screen({0, 0}));
  Frame();
}

struct SnapCase {
  const char* name;
  // Positive moves the strip left, towards higher indices; negative moves it right.
  float dragLeft;  // canvas units
  int lands;
};

class CarouselSnapTest : public CarouselTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(CarouselSnapTest, SnapsToTheNearestCellOnRelease) {
  Build();
  Drag({100, 0}, {100 - GetParam().dragLeft, 0});
  // Gives the snap time to finish, as the release only starts it.
  Frames(30);
  EXPECT_FLOAT_EQ(carousel_->position(), static_cast<float>(GetParam().lands));
  EXPECT_EQ(carousel_->selectedIndex(), GetParam().lands);
  // Ending on the first cell means the selection never changed, so nothing may be reported. A
  // longer drag may pass other cells on its way, so only the last report is checked.
  if (GetParam().lands == 0) {
    EXPECT_TRUE(selections_.empty());
  } else {
    EXPECT_EQ(selections_.back(), GetParam().lands);
  }
}

// With cells 200 apart, 90 is 0.45 of a cell and falls back to 0, 110 is 0.55 and goes on to 1,
// and 340 is 1.7 and lands on 2. A drag of 2000 would reach cell 10 and is held at the last, 4.
INSTANTIATE_TEST_SUITE_P(Drags, CarouselSnapTest,
                         ::testing::Values(SnapCase{"RightFromTheFirstStays", -60, 0}, SnapCase{"ShortFallsBack", 90, 0},
                                           SnapCase{"PastHalfACell", 110, 1}, SnapCase{"OneAndAHalfPlus", 340, 2},
                                           SnapCase{"PastTheLast", 2000, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EngineTests
