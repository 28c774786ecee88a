/*
 * Runs layout groups over small trees of rects and compares where the children end up. One
 * parameterised test puts the same three children through a table of group settings: the case adds
 * its group, a frame runs the layout, and each child is read back relative to the panel. A second
 * fixture pairs a vertical group with a size fitter, to check that the parent's height follows its
 * rows and that a rebuild can be forced without a frame. The last test reads drawn vertices
 * instead of rects, because it is about what the first drawn frame shows.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UI/ContentSizeFitter.h"
#include "UI/GridLayoutGroup.h"
#include "UI/HorizontalLayoutGroup.h"
#include "UI/LayoutElement.h"
#include "UI/VerticalLayoutGroup.h"
#include "UITestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Rect;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;

// A child's rect as (left, top, width, height) measured from its parent's upper-left corner,
// y down, as a layout places it.
Rect PlacedIn(const RectTransform& parent, const RectTransform& child) {
  const Rect p = parent.rect();
  const Rect c = child.rect();
  // The local position is where the child's pivot sits in the parent's space, and a rect is
  // relative to its own pivot, so their sum gives the child's edges with y up. For a 300x200
  // parent with a centred pivot, a 100x30 child centred at (-90, 65) has its left at -90 - 50 +
  // 150 = 10 and its top at 100 - (65 - 15 + 30) = 20.
  const Vector2 at(child.localPosition());
  return Rect{at.x + c.x - p.x, p.y + p.height - (at.y + c.y + c.height), c.width, c.height};
}

struct LayoutCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  // Type-erased, so that one table can hold groups of different classes.
  std::function<void(Engine::GameObject&)> addGroup;
  // One rect for each child in sibling order, in the form PlacedIn returns.
  std::vector<Rect> cells;
};

class LayoutGroupTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

// A 300x200 panel with three children of 100x30, 50x40 and 80x20; the second has a layout
// element asking for 70x60.
TEST_P(LayoutGroupTest, PlacesTheChildren) {
  RectTransform* panel = MakeRect("panel", canvas_->transform(), {300, 200});
  std::vector<RectTransform*> children{MakeRect("a", panel, {100, 30}), MakeRect("b", panel, {50, 40}),
                                       MakeRect("c", panel, {80, 20})};
  // These sizes count only on an axis the group controls. Cases without control expect the child's
  // own 50x40; those with it expect a width of 70 or a height of 60 before any room is shared out.
  auto* element = children[1]->gameObject()->AddComponent<Engine::LayoutElement>();
  element->SetPreferredWidth(70);
  element->SetPreferredHeight(60);
  GetParam().addGroup(*panel->gameObject());
  Frame();
  // Stops the test before a short table entry could be indexed past its end.
  ASSERT_EQ(GetParam().cells.size(), children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    const Rect got = PlacedIn(*panel, *children[i]);
    const Rect& want = GetParam().cells[i];
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
  }
}

// The settings are captured by value because the returned function is kept in the table and called
// long after this call has ended.
template <class Group, class Settings>
std::function<void(Engine::GameObject&)> With(Settings settings) {
  return [settings](Engine::GameObject& go) { go.AddComponent<Group>(settings); };
}
using Linear = Engine::LinearLayoutSettings;
using Grid = Engine::GridLayoutSettings;
using V = Engine::VerticalLayoutGroup;
using H = Engine::HorizontalLayoutGroup;
using G = Engine::GridLayoutGroup;

// Padding reads left, right, top, bottom. VerticalCentred has 30 + 40 + 20 + 2 * 5 = 100 of
// content in the 180 below the top padding, so it starts at 20 + 40 = 60.
// VerticalExpandsControlledHeights shares the spare 200 - 110 = 90 equally: 30 + 30, 60 + 30 and
// 20 + 30. Without control the share widens the slot, not the child:
// HorizontalExpandsRoomWithoutControl has 60 spare, so each child sits 10 into a slot 20 wider
// than itself. GridFlexibleColumns fits two columns, as three need 320. GridCentredBlock centres
// the 210x105 block as a whole, so its lone last cell stays in the left column.
INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutGroupTest,
    ::testing::Values(
        LayoutCase{"VerticalPaddedAndSpaced", With<V>(Linear{.padding = {10, 0, 20, 0}, .spacing = 5}),
                   {{10, 20, 100, 30}, {10, 55, 50, 40}, {10, 100, 80, 20}}},
        LayoutCase{"VerticalCentred",
                   With<V>(Linear{.padding = {10, 0, 20, 0}, .spacing = 5, .childAlignment = TextAnchor::MiddleCenter}),
                   {{105, 60, 100, 30}, {130, 95, 50, 40}, {115, 140, 80, 20}}},
        LayoutCase{"VerticalControlsHeightsAndExpandsWidths",
                   With<V>(Linear{.controlChildWidth = true,
                                  .controlChildHeight = true,
                                  .childForceExpandWidth = true}),
                   {{0, 0, 300, 30}, {0, 30, 300, 60}, {0, 90, 300, 20}}},
        LayoutCase{"VerticalExpandsControlledHeights",
                   With<V>(Linear{.controlChildHeight = true, .childForceExpandHeight = true}),
                   {{0, 0, 100, 60}, {0, 60, 50, 90}, {0, 150, 80, 50}}},
        LayoutCase{"HorizontalExpandsRoomWithoutControl",
                   With<H>(Linear{.spacing = 5, .childAlignment = TextAnchor::LowerCenter, .childForceExpandWidth = true}),
                   {{10, 170, 100, 30}, {135, 160, 50, 40}, {210, 180, 80, 20}}},
        LayoutCase{"HorizontalControlsWidthsAndFitsHeights",
                   With<H>(Linear{.spacing = 5, .controlChildWidth = true, .controlChildHeight = true}),
                   {{0, 0, 100, 30}, {105, 0, 70, 60}, {180, 0, 80, 20}}},
        LayoutCase{"HorizontalRightAligned", With<H>(Linear{.padding = {0, 10, 0, 0}, .childAlignment = TextAnchor::UpperRight}),
                   {{60, 0, 100, 30}, {160, 0, 50, 40}, {210, 0, 80, 20}}},
        LayoutCase{"GridFlexibleColumns", With<G>(Grid{.cellSize = {100, 50}, .spacing = {10, 5}}),
                   {{0, 0, 100, 50}, {110, 0, 100, 50}, {0, 55, 100, 50}}},
        LayoutCase{"GridCentredBlock",
                   With<G>(Grid{.cellSize = {100, 50}, .spacing = {10, 5}, .childAlignment = TextAnchor::MiddleCenter}),
                   {{45, 47.5f, 100, 50}, {155, 47.5f, 100, 50}, {45, 102.5f, 100, 50}}},
        LayoutCase{"GridFixedRows",
                   With<G>(Grid{.padding = {5, 0, 5, 0},
                                .cellSize = {40, 40},
                                .constraint = Engine::GridConstraint::FixedRowCount,
                                .constraintCount = 2}),
                   {{5, 5, 40, 40}, {45, 5, 40, 40}, {5, 45, 40, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutFitTest : public UITest {
 protected:
  // A list's content: a column of 30-high rows that grows with them.
  RectTransform* MakeList(int rows) {
    // The fitter drives the height only, so the 200 wide side stays as made while the initial 10
    // is replaced at the first layout.
    RectTransform* content = MakeRect("content", canvas_->transform(), {200, 10});
    content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>(
        Linear{.padding = {0, 0, 10, 10}, .spacing = 5, .controlChildWidth = true, .childForceExpandWidth = true});
    content->gameObject()->AddComponent<Engine::ContentSizeFitter>(Engine::FitMode::Unconstrained,
                                                                   Engine::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) MakeRow(content);
    return content;
  }
  RectTransform* MakeRow(RectTransform* content) { return MakeRect("row", content, {10, 30}); }
};

TEST_F(LayoutFitTest, ContentGrowsWithItsRowsAndFollowsChanges) {
  RectTransform* content = MakeList(4);
  Frame();
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 10 + 4 * 30 + 3 * 5);
  // The row was made 10 wide; with no side padding, control and expansion stretch it to the whole
  // content.
  EXPECT_FLOAT_EQ(static_cast<RectTransform*>(content->GetChild(0))->rect().width, 200);

  // A new row is seen at the next frame's layout; a hidden or destroyed one leaves it.
  RectTransform* extra = MakeRow(content);
  Frame();
  Frame();
  // Each row adds its 30 and one spacing of 5, so the height goes from 155 to 190, back to 155
  // when the row is hidden, then to 120 when another is destroyed.
  EXPECT_FLOAT_EQ(content->rect().height, 190);
  EXPECT_FLOAT_EQ(PlacedIn(*content, *extra).y, 10 + 4 * 35);
  extra->gameObject()->SetActive(false);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(content->rect().height, 155);
  Engine::Object::Destroy(content->GetChild(0)->gameObject());
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(content->rect().height, 120);
}

TEST_F(LayoutFitTest, AForcedRebuildLaysOutAtOnceFromTheTopmostGroup) {
  RectTransform* content = MakeList(2);
  // A row that is itself a horizontal group of two cells: its preferred height is its tallest.
  RectTransform* row = MakeRect("pair", content, {10, 10});
  row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>(Linear{.spacing = 4});
  MakeRect("left", row, {50, 45});
  RectTransform* right = MakeRect("right", row, {60, 20});
  // Replaces the settings as a whole, so width control goes off as height control comes on. Height
  // control is what lets the pair's preferred height of 45 take the place of the 10 it was made
  // with.
  content->GetComponent<Engine::VerticalLayoutGroup>()->SetSettings(
      Linear{.padding = {0, 0, 10, 10}, .spacing = 5, .controlChildHeight = true});
  // Starts from a leaf two levels below the content, with no frame run since the list was made.
  // The sizes checked next are therefore right only if the rebuild climbs past the inner group to
  // the outer one.
  RectTransform::ForceRebuildLayoutImmediate(right);
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 30 + 5 + 30 + 5 + 45 + 10);
  EXPECT_FLOAT_EQ(row->rect().height, 45);
  EXPECT_FLOAT_EQ(PlacedIn(*row, *right).x, 54);
}

// A new canvas is fitted to the screen before its first layout: a row stretched over it is
// shared out at the screen's width in the first frame drawn, not at the canvas's initial size.
TEST_F(LayoutFitTest, AGroupStretchedOverANewCanvasIsArrangedAtScreenSizeInTheFirstFrame) {
  RectTransform* row = MakeRect("row", canvas_->transform(), {0, 0});
  row->SetAnchorMin({0, 0});
  row->SetAnchorMax({1, 1});
  row->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>(
      Linear{.controlChildWidth = true, .childForceExpandWidth = true});
  for (const char* name : {"left", "right"}) {
    MakeRect(name, row, {10, 40})->gameObject()->AddComponent<Engine::Image>();
  }
  // Nothing may run a frame before this draw, or it would no longer be the canvas's first.
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  // The two images share one batch with four vertices each, in sibling order. The screen is 720
  // wide, so the cells should span 0 to 360 and 360 to 720; taking the extremes makes the check
  // independent of the order of a quad's corners.
  const auto& vertices = frame.batches[0].vertices;
  ASSERT_EQ(vertices.size(), 8u);
  for (std::size_t cell = 0; cell < 2; ++cell) {
    SCOPED_TRACE(cell);
    float lo = 1e9f;
    float hi = -1e9f;
    for (std::size_t k = cell * 4; k < cell * 4 + 4; ++k) {
      lo = std::min(lo, vertices[k].position.x);
      hi = std::max(hi, vertices[k].position.x);
    }
    EXPECT_NEAR(lo, 360.0f * static_cast<float>(cell), 1e-3f);
    EXPECT_NEAR(hi, 360.0f * static_cast<float>(cell + 1), 1e-3f);
  }
}

}  // namespace
}  // namespace EngineTests
