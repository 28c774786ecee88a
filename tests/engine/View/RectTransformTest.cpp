/*
 * Checks how a rect is resolved from its anchors, pivot, anchored position and size, and when
 * layout hooks run. The tests build small trees with MakeRect, change an input and compare the
 * outcome, mostly in the parent's space through InParent. The anchor cases are a table, and each
 * is resolved twice, before and after the parent grows wider, so a result cached from the first
 * size would show.
 */
#include "Core/RectTransform.h"

#include <vector>

#include "Core/GameObject.h"
#include "ViewTestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class RectTransformTest : public ViewTest {
 protected:
  // The child's rect in the parent's space (the parent is a root at the origin).
  static Rect InParent(const RectTransform* rt) {
    // Corner 0 is the lower left and corner 2 the upper right, so the two give the whole rect as
    // long as nothing above or at the child is rotated.
    const auto corners = rt->GetWorldCorners();
    return Rect::MinMax(Vector2(corners[0]), Vector2(corners[2]));
  }
};

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;         // under a 400 x 300 parent centred on its origin
  Rect expectedWide;     // once the parent is 800 x 300
};

class AnchorTest : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ResolvesUnderAStretchedParent) {
  const AnchorCase& c = GetParam();
  RectTransform* parent = MakeRect("parent", nullptr, {400, 300});
  RectTransform* child = MakeRect("child", parent);
  child->SetAnchorMin(c.anchorMin);
  child->SetAnchorMax(c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetAnchoredPosition(c.anchoredPosition);
  child->SetSizeDelta(c.sizeDelta);
  EXPECT_EQ(InParent(child), c.expected);
  EXPECT_EQ(child->rect().size(), c.expected.size());
  // rect() is in the child's own space with the pivot as origin: pivot (1, 1) and size 50 x 60 put
  // its min at (-50, -60).
  ExpectNear(child->rect().min(), -c.pivot * c.expected.size());

  // Where the anchors are apart in x the width follows the parent: Stretched goes from 400 - 40 =
  // 360 to 800 - 40 = 760. TopRightCorner has its anchors together, so it stays 50 wide and moves
  // right by 200.
  parent->SetSizeDelta({800, 300});
  EXPECT_EQ(InParent(child), c.expectedWide);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        // Stretched both ways, inset by offsets 10 / 20 (lower left) and 30 / 40 (upper right).
        AnchorCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60},
                   Rect{-190, -130, 360, 240}, Rect{-390, -130, 760, 240}},
        AnchorCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 60},
                   Rect{145, 85, 50, 60}, Rect{345, 85, 50, 60}},
        AnchorCase{"WideBar", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 10}, {-100, 40},
                   Rect{-200, 10, 300, 40}, Rect{-400, 10, 700, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, OffsetsAndLocalPositionMoveTheSameRect) {
  RectTransform* parent = MakeRect("parent", nullptr, {400, 300});
  RectTransform* child = MakeRect("child", parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  // With the anchors on the parent's corners, offsets count from its edges: x runs from -200 + 10
  // = -190 to 200 - 30 = 170, which is 360 wide.
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(InParent(child), (Rect{-190, -130, 360, 240}));
  ExpectNear(child->offsetMin(), {10, 20});
  ExpectNear(child->offsetMax(), {-30, -40});

  // The anchors' middle is the parent's centre, so a pivot placed there reads as anchored position
  // (0, 0).
  child->SetLocalPosition({0, 0, 5});
  EXPECT_EQ(child->rect().size(), Vector2(360, 240));
  ExpectNear(child->anchoredPosition(), {0, 0});
  EXPECT_FLOAT_EQ(child->localPosition().z, 5.0f);

  // Reparenting keeps the world position; the anchored position is redone for the new parent.
  RectTransform* other = MakeRect("other", nullptr, {100, 100});
  other->SetLocalPosition({50, 0, 0});
  child->SetParent(other);
  ExpectNear(child->position(), {0, 0, 5});
  ExpectNear(child->anchoredPosition(), {-50, 0});
}

TEST_F(RectTransformTest, RelativeBoundsCoverTheRectsBelow) {
  RectTransform* viewport = MakeRect("viewport", nullptr, {200, 400});
  RectTransform* content = MakeRect("content", viewport, {200, 100});
  content->SetAnchoredPosition({0, 150});
  RectTransform* cell = MakeRect("cell", content, {50, 300});
  cell->SetAnchoredPosition({0, -150});
  RectTransform* hidden = MakeRect("hidden", content, {5000, 5000});
  hidden->gameObject()->SetActive(false);
  // In the viewport's space content spans y 100 to 200 and cell, centred at 150 - 150 = 0, spans
  // -150 to 150. The union is -150 to 200; the inactive 5000 x 5000 rect adds nothing.
  const Rect bounds = RectTransform::CalculateRelativeBounds(*viewport, *content);
  EXPECT_EQ(bounds, Rect::MinMax({-100, -150}, {100, 200}));
}

TEST_F(RectTransformTest, LayoutHooksRunWhenForcedAndOnceAFrameWhenMarked) {
  std::vector<std::string> calls;
  const int token = RectTransform::AddLayoutHook([&](RectTransform& rt) { calls.push_back(rt.gameObject()->name()); });
  RectTransform* list = MakeRect("list", nullptr);
  RectTransform* gone = MakeRect("gone", nullptr);
  RectTransform::ForceRebuildLayoutImmediate(list);
  EXPECT_EQ(calls, std::vector<std::string>{"list"});

  calls.clear();
  RectTransform::MarkLayoutForRebuild(list);
  RectTransform::MarkLayoutForRebuild(list);
  // A marked object destroyed before the layout pass must drop out, or the hook would be handed a
  // dead transform.
  RectTransform::MarkLayoutForRebuild(gone);
  Engine::Object::Destroy(gone->gameObject());
  Frames(1);
  Draw();
  EXPECT_EQ(calls, std::vector<std::string>{"list"});

  // The hook holds a reference to the local calls, so it has to be removed before this test
  // returns.
  RectTransform::RemoveLayoutHook(token);
  calls.clear();
  RectTransform::ForceRebuildLayoutImmediate(list);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace EngineTests
