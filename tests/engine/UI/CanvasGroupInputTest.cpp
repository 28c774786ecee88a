/*
 * Checks how canvas groups decide whether a point hits the graphics below them and whether the
 * controls below them react. Raycast tests build overlapping images and ask for the name of the
 * graphic hit; control tests tap a button, toggle or slider and count its callbacks. Both settings
 * work down the hierarchy: a group that says no cannot be overruled by one further in, and a
 * disabled group is ignored. Blocking and interactability are independent, so a control that is
 * silenced still catches the point. Group changes are often checked without a new Frame(), since
 * they have to work at once.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UI/Button.h"
#include "UI/CanvasGroup.h"
#include "UI/GraphicRaycaster.h"
#include "UI/Slider.h"
#include "UI/Toggle.h"
#include "UI/ToggleGroup.h"
#include "UITestSupport.h"

namespace EngineTests {
namespace {

using Engine::CanvasGroup;
using Engine::Image;
using Engine::Vector2;

class CanvasGroupInputTest : public UITest {
 protected:
  // Converts the canvas point to screen pixels, casts there and returns the name of the object
  // hit, or an empty string when nothing is.
  std::string HitAt(Vector2 canvasPoint) {
    Engine::Graphic* g = Engine::GraphicRaycaster::Raycast(Screen(canvasPoint));
    return g != nullptr ? g->gameObject()->name() : "";
  }
  // Adds a new group on each call, so a test that needs the group again keeps the returned
  // pointer.
  static CanvasGroup* GroupOn(Engine::Component* c) { return c->gameObject()->AddComponent<CanvasGroup>(); }
};

// The flags for the outer and inner group of one raycast case, with the name of the object that
// must be hit. The outer group stays enabled and interactable throughout.
struct BlockCase {
  const char* name;
  bool outerBlocks;
  bool innerBlocks;
  bool innerEnabled;
  bool innerInteractable;
  const char* hit;
};
// Lets GoogleTest show a failing case by its name and not as a dump of the struct's bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class RaycastBlockTest : public CanvasGroupInputTest, public ::testing::WithParamInterface<BlockCase> {};

// back (full screen), over it outer (a group with an image), in it inner (a group with an
// image), in it item: all over the centre, each drawn over the one before.
TEST_P(RaycastBlockTest, AGroupThatDoesNotBlockLetsThePointThroughItsWholeSubtree) {
  const BlockCase& c = GetParam();
  MakeImage("back", {0, 0}, {720, 1280});
  Image* outer = MakeImage("outer", {0, 0}, {400, 400});
  Image* inner = MakeImage("inner", {0, 0}, {300, 300}, outer->transform());
  MakeImage("item", {0, 0}, {100, 100}, inner->transform());
  GroupOn(outer)->SetBlocksRaycasts(c.outerBlocks);
  CanvasGroup* innerGroup = GroupOn(inner);
  innerGroup->SetBlocksRaycasts(c.innerBlocks);
  innerGroup->SetInteractable(c.innerInteractable);
  innerGroup->SetEnabled(c.innerEnabled);
  Frame();
  EXPECT_EQ(HitAt({0, 0}), c.hit);
}

// A group that lets points through takes its own image out as well as its children.
// InnerLetsThrough removes inner and item, so outer is hit; with the outer group open only back is
// left, although inner still asks to block. In ADisabledGroupHasNoSay the same inner flag has no
// effect and item is hit again.
INSTANTIATE_TEST_SUITE_P(
    Groups, RaycastBlockTest,
    ::testing::Values(BlockCase{"AllBlock", true, true, true, true, "item"},
                      BlockCase{"InnerLetsThrough", true, false, true, true, "outer"},
                      BlockCase{"OuterLetsThroughWhateverTheInnerSays", false, true, true, true, "back"},
                      BlockCase{"ADisabledGroupHasNoSay", true, false, false, true, "item"},
                      BlockCase{"NotInteractableStillBlocks", true, true, true, false, "item"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasGroupInputTest, ATapGoesThroughAnOverlayThatDoesNotBlockToTheButtonBelow) {
  Image* image = MakeImage("button", {0, 0}, {100, 100});
  int clicks = 0;
  image->gameObject()->AddComponent<Engine::Button>()->onClick().Add([&] { ++clicks; });
  // Made after the button and covering the whole canvas, so it is drawn over the button and would
  // take the tap if its group blocked.
  Image* overlay = MakeImage("overlay", {0, 0}, {720, 1280});
  CanvasGroup* group = GroupOn(overlay);
  group->SetBlocksRaycasts(false);
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  group->SetBlocksRaycasts(true);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1) << "the overlay takes the tap again";
}

TEST_F(CanvasGroupInputTest, AGroupAboveTheCanvasCountsToo) {
  Engine::GameObject* holder = Engine::GameObject::Create("holder");
  // This group sits on a plain object above the canvas, so the search for groups must not stop at
  // the canvas itself.
  CanvasGroup* group = holder->AddComponent<CanvasGroup>();
  Engine::Canvas* top = MakeCanvas("top", Engine::CanvasSettings{.sortingOrder = 5});
  top->transform()->SetParent(holder->transform(), false);
  MakeImage("below", {0, 0}, {100, 100});
  MakeImage("above", {0, 0}, {100, 100}, top->transform());
  Frame();
  EXPECT_EQ(HitAt({0, 0}), "above");
  // No frame runs before the next check: the raycast has to read the group's present state and not
  // one stored during the last frame.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt({0, 0}), "below");
}

// A control of each kind on a 200x100 image at the centre, under a panel group, and how to
// tell whether a tap at its right half reached it.
enum class ControlKind { Button, Toggle, Slider };

struct ControlCase {
  const char* name;
  ControlKind kind;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class GroupInteractableTest : public CanvasGroupInputTest, public ::testing::WithParamInterface<ControlCase> {
 protected:
  // Builds panel > inner > control, with a group on each of the two outer images. Whatever the
  // control's kind, its callback adds to the same counter, so the tests need no case of their own
  // per kind.
  void SetUp() override {
    CanvasGroupInputTest::SetUp();
    Image* panelImage = MakeImage("panel", {0, 0}, {400, 400});
    panel_ = GroupOn(panelImage);
    Image* innerImage = MakeImage("inner", {0, 0}, {300, 300}, panelImage->transform());
    inner_ = GroupOn(innerImage);
    image_ = MakeImage("control", {0, 0}, {200, 100}, innerImage->transform());
    Engine::GameObject* go = image_->gameObject();
    switch (GetParam().kind) {
      case ControlKind::Button:
        control_ = go->AddComponent<Engine::Button>();
        static_cast<Engine::Button*>(control_)->onClick().Add([this] { ++reactions_; });
        break;
      case ControlKind::Toggle:
        control_ = go->AddComponent<Engine::Toggle>();
        static_cast<Engine::Toggle*>(control_)->onValueChanged().Add([this](bool) { ++reactions_; });
        break;
      case ControlKind::Slider: {
        auto* slider = go->AddComponent<Engine::Slider>();
        Engine::RectTransform* fill = MakeRect("fill", image_->transform(), {0, 0});
        slider->SetFillRect(fill);
        slider->onValueChanged().Add([this](float) { ++reactions_; });
        control_ = slider;
        break;
      }
    }
    Frame();
  }
  // Taps the control's right half (the slider's value there is 0.75, so it starts from 0).
  int TapControl() {
    // A tap at x = 50 on a 200 wide slider gives (50 + 100) / 200 = 0.75. Without the reset a
    // second tap would find 0.75 already set, raise nothing and look like a silenced control. The
    // silent setter keeps the reset itself from being counted.
    if (auto* slider = dynamic_cast<Engine::Slider*>(control_)) slider->SetValueWithoutNotify(0.0f);
    const int before = reactions_;
    Tap({50, 0});
    return reactions_ - before;
  }

  CanvasGroup* panel_ = nullptr;
  CanvasGroup* inner_ = nullptr;
  Image* image_ = nullptr;
  // Held by the base class the three controls share, which is enough to ask for both the control's
  // own flag and the state its groups leave it in.
  Engine::Selectable* control_ = nullptr;
  int reactions_ = 0;
};

TEST_P(GroupInteractableTest, AGroupThatIsNotInteractableAnywhereAboveSilencesTheControl) {
  panel_->SetInteractable(false);
  EXPECT_FALSE(control_->IsInteractable());
  EXPECT_TRUE(control_->interactable()) << "the control's own flag is left alone";
  EXPECT_EQ(TapControl(), 0);
  // An inner group saying yes again does not override the outer no.
  inner_->SetInteractable(false);
  // Set to false just before, so this is a real change of the flag and gives the control a chance
  // to wake wrongly.
  inner_->SetInteractable(true);
  EXPECT_FALSE(control_->IsInteractable());
  EXPECT_EQ(TapControl(), 0);
  // Off, the group has no say.
  panel_->SetEnabled(false);
  EXPECT_TRUE(control_->IsInteractable());
  // Shows that the tap does land on the control, so the zeros around it come from interactability
  // and not from a missed raycast.
  EXPECT_EQ(HitAt({50, 0}), "control");
  EXPECT_EQ(TapControl(), 1);
  panel_->SetEnabled(true);
  EXPECT_EQ(TapControl(), 0) << "on again, it says no again";
  panel_->SetInteractable(true);
  // The roles are swapped now: the panel agrees and the nearer group refuses, which must silence
  // the control just as well.
  inner_->SetInteractable(false);
  EXPECT_EQ(TapControl(), 0);
  inner_->SetInteractable(true);
  EXPECT_EQ(TapControl(), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, GroupInteractableTest,
                         ::testing::Values(ControlCase{"Button", ControlKind::Button},
                                           ControlCase{"Toggle", ControlKind::Toggle},
                                           ControlCase{"Slider", ControlKind::Slider}),
                         [](const auto& info) { return std::string(info.param.name); });

class GroupTintTest : public CanvasGroupInputTest {};

TEST_F(GroupTintTest, AControlTakesItsDisabledLookAtOnceAndAPressInProgressEndsWithoutAClick) {
  Image* panelImage = MakeImage("panel", {0, 0}, {400, 400});
  CanvasGroup* group = GroupOn(panelImage);
  Image* image = MakeImage("button", {0, 0}, {100, 100}, panelImage->transform());
  auto* button = image->gameObject()->AddComponent<Engine::Button>();
  int clicks = 0;
  button->onClick().Add([&] { ++clicks; });
  const Engine::ColorBlock colors = button->colors();
  Frame();
  EXPECT_EQ(image->tint(), colors.normalColor);

  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_TRUE(button->isPressed());
  group->SetInteractable(false);
  // Checked before the release is even queued: the group's change itself ends the press, so the
  // release that follows finds nothing to click.
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(image->tint(), colors.disabledColor);
  input_.Release(Screen({0, 0}));
  Frame();
  EXPECT_EQ(clicks, 0);

  group->SetInteractable(true);
  EXPECT_EQ(image->tint(), colors.normalColor);
  group->SetInteractable(false);
  // The group's flag is still false here; switching the component off is what gives the control
  // its normal look back.
  group->SetEnabled(false);
  EXPECT_EQ(image->tint(), colors.normalColor) << "a group switched off releases its controls";
}

}  // namespace
}  // namespace EngineTests
