/*
 * Drives a button through simulated presses, moves and releases, and checks what it raises and how
 * it colours its graphic. The fixture's buttons write each click and press into one shared journal
 * string, so a test compares both which events came and in what order. Input calls are only
 * queued: a later Frame() delivers them, so a test has to run one before it looks at the outcome.
 * Setters on the button are different, their effect on the tint is checked straight after the
 * call. The last test does without a button and fills an event trigger's entry list instead.
 */
#include "UI/Button.h"

#include <string>

#include "UI/EventTrigger.h"
#include "UITestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Button;
using Engine::Vector2;

class ButtonTest : public UITest {
 protected:
  // Puts the button on a 100x100 image and subscribes to its events. The lambdas copy the name but
  // reach journal_ through this, so the button may not raise events once the fixture is gone.
  Button* MakeButton(const std::string& name, Vector2 position) {
    Engine::Image* image = MakeImage(name, position, {100, 100});
    Button* b = image->gameObject()->AddComponent<Button>();
    b->onClick().Add([this, name] { journal_ += name + ":click "; });
    b->onPointerDown().Add([this, name] { journal_ += name + ":down "; });
    return b;
  }
  std::string journal_;
};

TEST_F(ButtonTest, ClicksOnReleaseOverItselfOnlyWhileInteractable) {
  Button* a = MakeButton("a", {-100, 0});
  MakeButton("b", {100, 0});
  Frame();
  input_.Press(Screen({-100, 0}));
  Frame();
  EXPECT_EQ(journal_, "a:down ");
  input_.Release(Screen({-100, 0}));
  Frame();
  EXPECT_EQ(journal_, "a:down a:click ");

  journal_.clear();
  // Keeps the 200 unit move below the drag threshold, so the missing click is due to the release
  // off the button and not to a drag taking the press over.
  events_->SetDragThreshold(1000);
  input_.Press(Screen({-100, 0}));
  input_.Move(Screen({100, 0}));
  input_.Release(Screen({100, 0}));
  Frame();
  EXPECT_EQ(journal_, "a:down ");

  journal_.clear();
  a->SetInteractable(false);
  Tap({-100, 0});
  EXPECT_EQ(journal_, "");
}

struct HoldCase {
  const char* name;
  int frames;  // of 1/8 s (exact in binary) from the press to the release
  bool withLongPress;
  const char* raised;
};

class LongPressTest : public ButtonTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LongPressTest, ALongPressReplacesTheClickOnlyWhenSomeoneListens) {
  Button* b = MakeButton("b", {0, 0});
  if (GetParam().withLongPress) b->onLongPress().Add([this] { journal_ += "b:long "; });
  Frame();
  input_.Press(Screen({0, 0}));
  Frames(1, 0.125f);
  // The frame above already counts as one, so frames must be at least 1. With 8 the button is held
  // for 8 x 0.125 = 1 s before the release and still clicks; with 9 it is 1.125 s and the long
  // press wins.
  Frames(GetParam().frames - 1, 0.125f);
  input_.Release(Screen({0, 0}));
  Frames(1, 0.125f);
  EXPECT_EQ(journal_, std::string("b:down ") + GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Holds, LongPressTest,
                         ::testing::Values(HoldCase{"Short", 2, true, "b:click "},
                                           HoldCase{"ExactlyTheLimit", 8, true, "b:click "},
                                           HoldCase{"Longer", 9, true, "b:long "},
                                           HoldCase{"LongerWithoutListener", 9, false, "b:click "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TintsItsGraphicWhilePressedAndOverIt) {
  Button* b = MakeButton("b", {0, 0});
  Engine::Graphic* g = b->targetGraphic();
  ASSERT_NE(g, nullptr);
  Engine::ColorBlock colors;
  // The states get colours that differ from one another, so a tint left over from the wrong state
  // fails the comparison.
  colors.pressedColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
  colors.disabledColor = Engine::Color(1, 1, 1, 0.5f);
  b->SetColors(colors);
  Frame();
  EXPECT_EQ(g->tint(), colors.normalColor);
  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_EQ(g->tint(), colors.pressedColor);
  // Still pressed, but 300 is beyond the button's half width of 50, which is enough to drop the
  // pressed tint.
  input_.Move(Screen({300, 0}));
  Frame();
  EXPECT_EQ(g->tint(), colors.normalColor);
  input_.Release(Screen({300, 0}));
  Frame();
  b->SetInteractable(false);
  EXPECT_EQ(g->tint(), colors.disabledColor);
  // The button is still not interactable here: without a transition its state no longer tints, and
  // the graphic goes back to white.
  b->SetTransition(Engine::SelectableTransition::None);
  EXPECT_EQ(g->tint(), Engine::Colors::White);
}

// The tint is kept apart from the graphic's colour: a colour set after the button woke (or a
// colour tween) survives a press, and what is drawn is the colour times the state's tint.
TEST_F(ButtonTest, AColourSetAfterWakeSurvivesAPressAndIsDrawnTinted) {
  Button* b = MakeButton("b", {0, 0});
  Engine::Graphic* g = b->targetGraphic();
  Engine::ColorBlock colors;
  colors.pressedColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
  b->SetColors(colors);
  Frame();
  const Engine::Color red(1, 0, 0, 1);
  g->SetColor(red);
  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_EQ(g->color(), red);
  const auto& pressed = Draw();
  ASSERT_EQ(pressed.batches.size(), 1u);
  // Red (1, 0, 0) times the pressed grey 0.5 gives (0.5, 0, 0), while color() above still reads
  // plain red.
  for (const Engine::Vertex& v : pressed.batches[0].vertices) EXPECT_EQ(v.color, Engine::Color(0.5f, 0, 0, 1));
  input_.Release(Screen({0, 0}));
  Frame();
  EXPECT_EQ(g->color(), red);
  for (const Engine::Vertex& v : Draw().batches[0].vertices) EXPECT_EQ(v.color, red);
}

TEST_F(ButtonTest, EventTriggerRaisesTheEntriesOfEachEventType) {
  Engine::Image* star = MakeImage("star", {0, 0}, {100, 100});
  auto* trigger = star->gameObject()->AddComponent<Engine::EventTrigger>();
  using Type = Engine::EventTriggerType;
  // PointerEnter is listed twice on purpose, first and last. Both entries run when the pointer
  // enters, before those for down and click, so the journal follows the order of the events and
  // not that of the list.
  for (Type t : {Type::PointerEnter, Type::PointerDown, Type::PointerClick, Type::PointerEnter}) {
    trigger->triggers().push_back({t, {}});
    trigger->triggers().back().callback.Add(
        [this, t](Engine::PointerEventData&) { journal_ += std::to_string(static_cast<int>(t)) + " "; });
  }
  // The entry is compared by address, which is why it is looked up after the last push_back:
  // growing the list may move its elements.
  EXPECT_EQ(trigger->FindEntry(Type::PointerClick), &trigger->triggers()[2]);
  EXPECT_EQ(trigger->FindEntry(Type::Drag), nullptr);
  Frame();
  Tap({0, 0});
  EXPECT_EQ(journal_, "0 0 2 4 ");
}

}  // namespace
}  // namespace EngineTests
