#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Framework/UI/UIScrollLoop.h"
#include "UI/ContentSizeFitter.h"
#include "UI/GridLayoutGroup.h"
#include "UI/HorizontalLayoutGroup.h"
#include "UI/LayoutElement.h"
#include "UI/RectMask.h"
#include "UI/VerticalLayoutGroup.h"
#include "UIScreenFixture.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;

// Every list: cells of 90 x 90, 10 apart, inside a padding of 20, in a 330 x 400 viewport; so a
// line is 100 high, the viewport shows parts of five lines, and five lines of cells are a pool
// without a spare line: what leaves the view is exactly what has to move.
constexpr float kCell = 90;
constexpr float kStep = 100;
constexpr float kPad = 20;
constexpr float kViewHeight = 400;

enum class Layout { Column, Grid, Row, None };

struct List {
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  Engine::ScrollView* scroll = nullptr;
  std::vector<RectTransform*> cells;
  // A child that ignores layout (a badge over the list), placed by hand.
  RectTransform* badge = nullptr;
};

class UIScrollLoopTest : public UIScreenFixture {
 protected:
  // A list of `cells` cells; a grid has three columns. With `content` false the view has none.
  List MakeList(Layout layout, int cells, bool content = true) {
    List list;
    list.viewport = MakeRect("List", {0, 0}, {330, kViewHeight});
    list.viewport->gameObject()->AddComponent<Engine::Image>();
    list.viewport->gameObject()->AddComponent<Engine::RectMask>();
    list.scroll = list.viewport->gameObject()->AddComponent<Engine::ScrollView>(Engine::ScrollViewSettings{.inertia = false});
    if (!content) return list;
    list.content = MakeRect("Content", {0, 0}, {0, 0}, list.viewport);
    list.content->SetAnchorMin({0, 1});
    list.content->SetAnchorMax({1, 1});
    list.content->SetPivot({0.5f, 1});
    Engine::GameObject* go = list.content->gameObject();
    const Engine::RectOffset padding{kPad, kPad, kPad, kPad};
    switch (layout) {
      case Layout::Column:
        go->AddComponent<Engine::VerticalLayoutGroup>(Engine::LinearLayoutSettings{.padding = padding, .spacing = kStep - kCell});
        break;
      case Layout::Row:
        go->AddComponent<Engine::HorizontalLayoutGroup>(Engine::LinearLayoutSettings{.padding = padding, .spacing = kStep - kCell});
        break;
      case Layout::Grid:
        go->AddComponent<Engine::GridLayoutGroup>(Engine::GridLayoutSettings{.padding = padding,
                                                                             .cellSize = {kCell, kCell},
                                                                             .spacing = {kStep - kCell, kStep - kCell},
                                                                             .constraint = Engine::GridConstraint::FixedColumnCount,
                                                                             .constraintCount = 3});
        break;
      case Layout::None:
        break;
    }
    go->AddComponent<Engine::ContentSizeFitter>(Engine::FitMode::Unconstrained, Engine::FitMode::PreferredSize);
    for (int i = 0; i < cells; ++i) {
      list.cells.push_back(MakeRect("Cell" + std::to_string(i), {kPad + kCell / 2, -kPad - kCell / 2 - kStep * i},
                                    {kCell, kCell}, list.content));
      list.cells.back()->gameObject()->AddComponent<Engine::Image>();
      if (i == 1) {
        list.badge = MakeRect("Badge", {7, -9}, {40, 40}, list.content);
        list.badge->gameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
      }
    }
    list.scroll->SetContent(list.content);
    return list;
  }

  // The list under test, taken over by a loop on its own object that records what it is told.
  void Build(Layout layout, int cells) {
    list_ = MakeList(layout, cells);
    columns_ = layout == Layout::Grid ? 3 : 1;
    Frames(1);
    loop_ = MakeRect("Loop", {0, 0}, {0, 0})->gameObject()->AddComponent<UIScrollLoop>();
    loop_->onUpdateItem().Add([this](RectTransform* cell, int index) {
      updates_.push_back({cell, index});
      shown_[cell] = index;
    });
    ASSERT_TRUE(loop_->TakeOver(list_.scroll));
  }

  // Where item `index` belongs, as the layout would have placed it.
  Vector2 Home(int index) const {
    return {kPad + kCell / 2 + kStep * static_cast<float>(index % columns_),
            -(kPad + kCell / 2 + kStep * static_cast<float>(index / columns_))};
  }
  // How far the content's top has gone above the viewport's top.
  float Offset() const { return list_.content->anchoredPosition().y; }
  bool Visible(int index) const {
    const float top = kPad + kStep * static_cast<float>(index / columns_);
    return index >= 0 && index < count_ && top < Offset() + kViewHeight && top + kCell > Offset();
  }
  static Engine::Rect WorldRect(const RectTransform* rt) {
    const auto corners = rt->GetWorldCorners();
    return Engine::Rect::MinMax(Vector2(corners[0]), Vector2(corners[2]));
  }
  bool InView(const RectTransform* cell) const { return WorldRect(cell).Overlaps(WorldRect(list_.viewport)); }

  void SetCount(int count) {
    count_ = count;
    loop_->SetCount(count);
  }
  // As a drag would: the content moved within its ends, then the view's change raised.
  void ScrollTo(float offset) {
    const float hidden = std::max(0.0f, list_.content->rect().height - kViewHeight);
    list_.content->SetAnchoredPosition({0, std::clamp(offset, 0.0f, hidden)});
    list_.scroll->onValueChanged().Raise(list_.scroll->normalizedPosition());
  }
  void Drag(Vector2 from, Vector2 to) {
    input_.Press(Screen(from));
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      input_.Move(Screen(from + (to - from) * (static_cast<float>(i) / 4.0f)));
      Frames(1);
    }
    input_.Release(Screen(to));
    Frames(1);
  }

  // What the player sees is right: every item in view is shown by one cell at the item's
  // place, no item twice, a cell without an item out of view, and what each cell shows is what
  // its owner was last told.
  void ExpectShownRight() {
    std::map<int, int> seen;
    for (RectTransform* cell : list_.cells) {
      const int index = loop_->IndexOf(cell);
      if (!cell->gameObject()->activeSelf()) {
        EXPECT_EQ(index, -1) << cell->name();
        continue;
      }
      ASSERT_TRUE(shown_.count(cell)) << cell->name() << " was never filled";
      EXPECT_EQ(shown_[cell], index) << cell->name();
      if (index >= 0) {
        ++seen[index];
        EXPECT_EQ(cell->anchoredPosition(), Home(index)) << cell->name() << " shows item " << index;
      } else {
        EXPECT_FALSE(InView(cell)) << cell->name() << " has no item but is in view";
      }
    }
    for (const auto& [index, cells] : seen) {
      EXPECT_EQ(cells, 1) << "item " << index << " is shown by " << cells << " cells";
      EXPECT_LT(index, count_);
    }
    for (int i = 0; i < count_; ++i) {
      if (Visible(i)) {
        EXPECT_EQ(seen.count(i), 1u) << "item " << i << " is in view at offset " << Offset() << " but not shown";
      }
    }
  }
  // The badge that ignores layout is where it was put, shown, and never handed out.
  void ExpectBadgeLeftAlone() {
    EXPECT_EQ(list_.badge->anchoredPosition(), Vector2(7, -9));
    EXPECT_TRUE(list_.badge->gameObject()->activeSelf());
    EXPECT_EQ(loop_->IndexOf(list_.badge), -1);
    for (const auto& u : updates_) EXPECT_NE(u.cell, list_.badge);
  }

  struct Update {
    RectTransform* cell;
    int index;
  };
  List list_;
  int columns_ = 1;
  int count_ = 0;
  UIScrollLoop* loop_ = nullptr;
  std::vector<Update> updates_;
  std::map<RectTransform*, int> shown_;
};

struct CountCase {
  const char* name;
  Layout layout;
  int cells;
  int count;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class UIScrollLoopCountTest : public UIScrollLoopTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(UIScrollLoopCountTest, FillsTheCellsAndRecyclesOnlyThoseThatLeaveTheView) {
  const CountCase& c = GetParam();
  Build(c.layout, c.cells);
  EXPECT_EQ(loop_->cellCount(), c.cells) << "the badge that ignores layout is no cell";
  EXPECT_EQ(loop_->cellsPerLine(), columns_);
  EXPECT_EQ(loop_->spacing(), Vector2(columns_ > 1 ? kStep : 0, kStep));
  EXPECT_FALSE(list_.content->GetComponent<Engine::LayoutGroup>()->enabled());
  EXPECT_FALSE(list_.content->GetComponent<Engine::ContentSizeFitter>()->enabled());

  SetCount(c.count);
  const int lines = (c.count + columns_ - 1) / columns_;
  EXPECT_FLOAT_EQ(list_.content->rect().height, 2 * kPad + lines * kStep - (kStep - kCell)) << "as tall as its items";
  ASSERT_EQ(updates_.size(), static_cast<std::size_t>(std::min(c.count, c.cells))) << "each shown cell filled once";
  for (int i = 0; i < c.cells; ++i) {
    EXPECT_EQ(list_.cells[i]->gameObject()->activeSelf(), i < c.count) << i;
    if (i < c.count) {
      EXPECT_EQ(shown_[list_.cells[i]], i) << "at the top each cell shows its own item";
    }
  }
  Frames(1);
  ExpectShownRight();

  // Down to where the first line's bottom edge is still in view (it sits below the top
  // padding), a line and a half, a few lines more, to the end, and back up: offsets where the
  // pool covers exactly the lines in view (the end's last line is short of a full view).
  for (const float offset : {105.0f, 150.0f, 350.0f, 650.0f, 1e6f, 450.0f, 250.0f, 50.0f}) {
    SCOPED_TRACE("scrolled to " + std::to_string(offset));
    std::map<RectTransform*, int> before;
    for (RectTransform* cell : list_.cells) before[cell] = loop_->IndexOf(cell);
    updates_.clear();
    ScrollTo(offset);
    Frames(1);
    ExpectShownRight();
    std::set<RectTransform*> moved;
    for (const Update& u : updates_) EXPECT_TRUE(moved.insert(u.cell).second) << u.cell->name() << " told twice";
    if (c.count <= c.cells) {
      EXPECT_TRUE(updates_.empty()) << "every item has a cell of its own";
      continue;
    }
    for (RectTransform* cell : list_.cells) {
      const int old = before[cell];
      if (Visible(old)) {
        EXPECT_FALSE(moved.count(cell)) << cell->name() << " still shows item " << old << " in view";
      } else if (old >= 0) {
        EXPECT_TRUE(moved.count(cell)) << cell->name() << "'s item " << old << " left the view";
      }
    }
  }
  ExpectBadgeLeftAlone();
}

INSTANTIATE_TEST_SUITE_P(Shapes, UIScrollLoopCountTest,
                         ::testing::Values(CountCase{"ColumnFewerItems", Layout::Column, 5, 3},
                                           CountCase{"ColumnAsManyItems", Layout::Column, 5, 5},
                                           CountCase{"ColumnMoreItems", Layout::Column, 5, 23},
                                           CountCase{"GridFewerItems", Layout::Grid, 15, 7},
                                           CountCase{"GridAsManyItems", Layout::Grid, 15, 15},
                                           CountCase{"GridMoreItemsAndAShortLastLine", Layout::Grid, 15, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIScrollLoopTest, AtTheEndTheCellsWithNoItemLeftAreParkedOutOfViewWithMinusOne) {
  Build(Layout::Grid, 15);
  SetCount(40);
  updates_.clear();
  // The end: lines 10 to 13 are in view (the last holds item 39 alone), the window's fifth
  // line has no items.
  ScrollTo(1e6f);
  ASSERT_FLOAT_EQ(Offset(), 1430 - kViewHeight);
  std::vector<RectTransform*> parked;
  for (RectTransform* cell : list_.cells)
    if (loop_->IndexOf(cell) == -1) parked.push_back(cell);
  EXPECT_EQ(parked.size(), 5u) << "items 40 to 44 do not exist";
  for (RectTransform* cell : parked) {
    EXPECT_EQ(cell->anchoredPosition(), loop_->PositionOf(UIScrollLoop::ParkedIndex));
    EXPECT_TRUE(std::any_of(updates_.begin(), updates_.end(), [&](const Update& u) { return u.cell == cell && u.index == -1; }));
    EXPECT_FALSE(InView(cell));
  }
  ExpectShownRight();
  // A parked cell that stays parked is not told again.
  updates_.clear();
  ScrollTo(Offset() - 20);
  for (const Update& u : updates_) EXPECT_NE(u.index, -1);
  // Back up, the parked cells are needed again.
  ScrollTo(0);
  for (RectTransform* cell : parked) EXPECT_GE(loop_->IndexOf(cell), 0);
  ExpectShownRight();
}

TEST_F(UIScrollLoopTest, ADragOfTheViewRecyclesAndADestroyedLoopNoLongerListens) {
  Build(Layout::Grid, 15);
  SetCount(40);
  updates_.clear();
  Drag({0, -100}, {0, 150});
  EXPECT_NEAR(Offset(), 250, 1e-3f);
  EXPECT_EQ(updates_.size(), 6u) << "two lines left the view";
  ExpectShownRight();

  Engine::Object::Destroy(loop_);
  Frames(1);
  updates_.clear();
  std::vector<Vector2> places;
  for (RectTransform* cell : list_.cells) places.push_back(cell->anchoredPosition());
  Drag({0, -100}, {0, 150});
  EXPECT_NEAR(Offset(), 500, 1e-3f);
  EXPECT_TRUE(updates_.empty());
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(list_.cells[i]->anchoredPosition(), places[i]);
}

TEST_F(UIScrollLoopTest, ANewCountRefillsEveryCellOnceAndKeepsTheViewWithinItsEnds) {
  Build(Layout::Column, 5);
  SetCount(23);
  ScrollTo(1e6f);
  ASSERT_GT(Offset(), 1000);
  struct Step {
    int count;
    float offset;  // where the view ends up
  };
  // Shorter than the view: it goes back to the top; longer: it stays where it was.
  for (const Step s : {Step{8, 830 - kViewHeight}, Step{2, 0}, Step{0, 0}, Step{30, 0}}) {
    SCOPED_TRACE(s.count);
    updates_.clear();
    SetCount(s.count);
    EXPECT_NEAR(Offset(), s.offset, 1e-3f);
    std::set<RectTransform*> told;
    for (const Update& u : updates_) EXPECT_TRUE(told.insert(u.cell).second) << u.cell->name() << " told twice";
    EXPECT_EQ(told.size(), static_cast<std::size_t>(std::min(s.count, 5)));
    Frames(1);
    ExpectShownRight();
  }
  ExpectBadgeLeftAlone();
}

TEST_F(UIScrollLoopTest, FaultyListsAreRefusedAndLeftAsTheyWere) {
  struct Fault {
    const char* name;
    std::function<List()> make;
    const char* reason;
  };
  const std::vector<Fault> faults = {
      {"NoScrollView", [] { return List{}; }, "no scroll view"},
      {"NoContent", [this] { return MakeList(Layout::Column, 0, false); }, "has no content"},
      {"NoLayoutGroup", [this] { return MakeList(Layout::None, 4); }, "no layout group"},
      // Besides the badge, one shown cell and one hidden one: still a single cell.
      {"OneCell",
       [this] {
         List list = MakeList(Layout::Column, 2);
         list.cells[1]->gameObject()->SetActive(false);
         return list;
       },
       "at least two cells"},
      {"OneLine", [this] { return MakeList(Layout::Row, 3); }, "one line"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    List list = f.make();
    Frames(1);
    std::vector<Vector2> places;
    for (RectTransform* cell : list.cells) places.push_back(cell->anchoredPosition());
    const int errors = CountErrors();
    auto* loop = MakeRect(std::string("Loop") + f.name, {0, 0}, {0, 0})->gameObject()->AddComponent<UIScrollLoop>();
    int told = 0;
    loop->onUpdateItem().Add([&](RectTransform*, int) { ++told; });

    EXPECT_FALSE(loop->TakeOver(list.scroll));
    EXPECT_EQ(CountErrors(), errors + 1);
    EXPECT_TRUE(Reported(f.reason));
    EXPECT_FALSE(loop->tookOver());
    EXPECT_EQ(loop->cellCount(), 0);
    if (list.content != nullptr) {
      if (auto* group = list.content->GetComponent<Engine::LayoutGroup>()) {
        EXPECT_TRUE(group->enabled());
      }
      EXPECT_TRUE(list.content->GetComponent<Engine::ContentSizeFitter>()->enabled());
    }
    loop->SetCount(3);
    EXPECT_EQ(CountErrors(), errors + 2);
    EXPECT_TRUE(Reported("has no scroll view to fill"));
    Frames(1);
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(list.cells[i]->anchoredPosition(), places[i]);
    EXPECT_EQ(told, 0);
  }
}

TEST_F(UIScrollLoopTest, ANegativeCountOrASecondTakeOverChangeNothing) {
  Build(Layout::Grid, 15);
  SetCount(40);
  ScrollTo(250);
  List other = MakeList(Layout::Column, 3);
  Frames(1);
  const float height = list_.content->rect().height;
  std::vector<Vector2> places;
  for (RectTransform* cell : list_.cells) places.push_back(cell->anchoredPosition());
  updates_.clear();

  loop_->SetCount(-1);
  EXPECT_TRUE(Reported("was given -1 items"));
  EXPECT_FALSE(loop_->TakeOver(other.scroll));
  EXPECT_TRUE(Reported("already runs"));
  EXPECT_EQ(CountErrors(), 2);
  EXPECT_TRUE(other.content->GetComponent<Engine::LayoutGroup>()->enabled());

  EXPECT_EQ(loop_->count(), 40);
  EXPECT_EQ(loop_->cellCount(), 15);
  EXPECT_FLOAT_EQ(list_.content->rect().height, height);
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(list_.cells[i]->anchoredPosition(), places[i]);
  EXPECT_TRUE(updates_.empty());
  ScrollTo(450);
  EXPECT_FALSE(updates_.empty()) << "it still runs its own view";
  ExpectShownRight();
}

}  // namespace
