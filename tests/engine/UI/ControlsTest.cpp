/*
 * Exercises the toggle, toggle group, slider and input field with simulated taps, drags and
 * typing, and records their change callbacks in vectors. The pattern is the same for each: a user
 * action or a plain setter notifies when the value really changes, while the WithoutNotify setters
 * change the value and what is shown without a callback. Comparing the whole vector therefore
 * catches a callback too many as well as one missing. Pointer and keyboard input is queued and
 * takes effect in a later frame.
 */
#include <string>
#include <vector>

#include "UI/InputField.h"
#include "UI/Slider.h"
#include "UI/Toggle.h"
#include "UI/ToggleGroup.h"
#include "UITestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Vector2;

class ControlsTest : public UITest {};

TEST_F(ControlsTest, ToggleFlipsOnClickAndSetsSilentlyWhenAsked) {
  Engine::Image* box = MakeImage("box", {0, 0}, {80, 80});
  Engine::Image* check = MakeImage("check", {0, 0}, {40, 40}, box->transform());
  // The check mark lies over the middle of the box, so it is taken out of raycasts and the tap at
  // the centre lands on the box itself.
  check->SetRaycastTarget(false);
  auto* toggle = box->gameObject()->AddComponent<Engine::Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> changes;
  toggle->onValueChanged().Add([&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(check->enabled());
  Frame();
  Tap({0, 0});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  // The toggle is already off after the silent call, so this raises nothing. The two entries in
  // changes come from the tap and from the call below.
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST_F(ControlsTest, AToggleGroupKeepsOneOn) {
  auto* group = Engine::GameObject::Create("group")->AddComponent<Engine::ToggleGroup>();
  std::vector<Engine::Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    // The tabs stand at x = -200, 0 and 200, so a tap at 200 hits the last one.
    tabs.push_back(MakeImage("tab" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {100, 100})
                       ->gameObject()
                       ->AddComponent<Engine::Toggle>());
    tabs.back()->SetGroup(group);
  }
  tabs[0]->SetIsOn(true);
  Frame();
  Tap({200, 0});
  EXPECT_EQ(group->activeToggle(), tabs[2]);
  EXPECT_FALSE(tabs[0]->isOn());
  // Clicking the one that is on leaves it on, unless the group allows none.
  Tap({200, 0});
  EXPECT_TRUE(tabs[2]->isOn());
  group->SetAllowSwitchOff(true);
  Tap({200, 0});
  EXPECT_EQ(group->activeToggle(), nullptr);
}

struct SliderCase {
  const char* name;
  float pressX;  // canvas x on a slider 200 wide at the centre
  float value;   // in a 0..10 range
};

class SliderTest : public ControlsTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, FollowsThePointerAndFillsToTheValue) {
  Engine::Image* bar = MakeImage("bar", {0, 0}, {200, 20});
  Engine::RectTransform* fill = MakeRect("fill", bar->transform(), {0, 0});
  auto* slider = bar->gameObject()->AddComponent<Engine::Slider>();
  slider->SetRange(0, 10);
  slider->SetFillRect(fill);
  std::vector<float> changes;
  slider->onValueChanged().Add([&](float v) { changes.push_back(v); });
  Frame();
  Tap({GetParam().pressX, 0});
  EXPECT_NEAR(slider->value(), GetParam().value, 1e-4f);
  // The bar is 200 wide for a range of 10, so each unit of value adds 20 to the fill.
  EXPECT_NEAR(fill->rect().width, GetParam().value * 20, 1e-3f);
  // The slider starts at 0, so a press on the left edge changes nothing and must not notify.
  EXPECT_EQ(changes.size(), GetParam().value != 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Presses, SliderTest,
                         ::testing::Values(SliderCase{"Middle", 0, 5}, SliderCase{"Quarter", -50, 2.5f},
                                           SliderCase{"PastTheEnd", 99.9f, 9.995f}, SliderCase{"LeftEdge", -100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, SliderSetsWithAndWithoutNoticeAndDrags) {
  Engine::Image* bar = MakeImage("bar", {0, 0}, {200, 20});
  auto* slider = bar->gameObject()->AddComponent<Engine::Slider>();
  std::vector<float> changes;
  slider->onValueChanged().Add([&](float v) { changes.push_back(v); });
  slider->SetValueWithoutNotify(0.3f);
  slider->SetValue(0.3f);
  // Clamped to the upper end of the range, 1. It is the only notice so far: the first call was
  // silent and the second set the value already there.
  slider->SetValue(7);
  EXPECT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(changes, (std::vector<float>{1.0f}));
  Frame();
  Drag({-100, 0}, {0, 0}, 2);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
}

TEST_F(ControlsTest, InputFieldTypesUpToItsLimitWhileFocused) {
  Engine::Image* box = MakeImage("box", {0, 0}, {300, 60});
  auto* field = box->gameObject()->AddComponent<Engine::InputField>();
  field->SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field->onValueChanged().Add([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit().Add([&](const std::string& t) { ends.push_back(t); });
  Frame();
  // Not focused: typing goes nowhere.
  input_.Type("x");
  Frame();
  EXPECT_EQ(field->text(), "");

  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  input_.Type("h\xC3\xA9");  // two characters, three bytes
  // Five characters is the limit and two are in, so "llo" fits and "!" is dropped. The limit
  // counts characters and not bytes, or the two bytes of the accented letter would leave room for
  // one letter less.
  input_.Type("llo!");
  input_.Backspace();
  // The newline is left out and only z is added. Each of the four input calls gives one notice,
  // however many characters it brings.
  input_.Type("\nz");
  Frame();
  EXPECT_EQ(field->text(), "h\xC3\xA9llz");
  EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9", "h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9llz"}));
  // Four steps take away z, l, l and the accented letter. That one has to go as a whole, since
  // removing a single byte would leave broken UTF-8 behind the h.
  input_.Backspace();
  input_.Backspace();
  input_.Backspace();
  input_.Backspace();
  input_.Submit();
  Frame();
  EXPECT_EQ(field->text(), "h");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"h"}));

  // A press elsewhere ends the edit too; a limit cuts the text.
  Tap({0, 0});
  Tap({0, 300});
  EXPECT_EQ(ends.size(), 2u);
  // A silent set is held to the limit of 5 too. Lowering the limit afterwards cuts the text again,
  // and that cut does notify.
  field->SetTextWithoutNotify("abcdefgh");
  EXPECT_EQ(field->text(), "abcde");
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(changes.back(), "ab");
}

}  // namespace
}  // namespace EngineTests
