/*
 * Exercises the static UI helpers for texts, visibility, copying and destroying objects, trigger
 * listeners and skeleton playback, and the colour parser beside them. The formatting and colour
 * tests walk tables of inputs with their expected results. The others build small object trees,
 * call a helper and, where an effect comes later, step frames of 1/60 second before looking again.
 * Each test makes its own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Animation/SkeletonData.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/ColorUtils.h"
#include "GameTestFixture.h"
#include "UI/EventTrigger.h"
#include "UI/PointerEventData.h"
#include "UI/Text.h"

namespace {

class UIExtentionsTest : public GameTestFixture {};

TEST_F(UIExtentionsTest, AbbreviatesLargeNumbersWithSuffixes) {
  struct Case {
    float value;
    std::string text;
  };
  // Below 10000 in size the value is rounded to a whole number without a suffix, so 9999.5 gives
  // 10000 and not 10K. From 10000 on it is cut, not rounded, to three digits: 999999 gives 999K,
  // where rounding would give 1M.
  const std::vector<Case> cases = {
      {0.0f, "0"},          {9999.0f, "9999"},      {9999.5f, "10000"},   {-9999.5f, "-10000"},
      {-25.0f, "-25"},      {10000.0f, "10K"},      {-10000.0f, "-10K"},  {12345.0f, "12.3K"},
      {999999.0f, "999K"},  {1000000.0f, "1M"},     {1234567.0f, "1.23M"}, {-25000.0f, "-25K"},
      {5.5e9f, "5.5B"},     {7.89e12f, "7.89T"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIExtentions::Abbreviate(c.value), c.text) << c.value;
  EXPECT_EQ(UIExtentions::AbbreviateFloor(12399.9f), "12.3K");
  EXPECT_EQ(UIExtentions::AbbreviateInt(-123456), "-123K");
}

TEST_F(UIExtentionsTest, FormatsPercentages) {
  struct Case {
    float ratio;
    std::string text;
  };
  // At most two decimals, cut and not rounded, with trailing zeros dropped: 0.00009 is 0.009
  // percent and gives 0%, where rounding would give 0.01%.
  const std::vector<Case> cases = {
      {0.1234f, "12.34%"}, {1.5f, "150%"}, {0.00009f, "0%"}, {-0.5f, "-50%"}, {0.05f, "5%"}, {1.0f, "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIExtentions::FormatPercent(c.ratio), c.text) << c.ratio;
}

TEST_F(UIExtentionsTest, FormatsCountdowns) {
  struct Case {
    int seconds;
    std::string text;
  };
  // The clock form runs past a day, up to 24:59:59; from 90000 seconds (25 hours) days take over
  // and the seconds are dropped. 200000 is 2 days (172800), 7 hours (25200) and 33 minutes, with
  // 20 seconds left out.
  const std::vector<Case> cases = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {89999, "24:59:59"}, {90000, "1d 1h 0m"},
      {200000, "2d 7h 33m"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIExtentions::FormatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(UIExtentionsTest, ShowAndHideWorkOnTheOwnFlag) {
  auto* parent = Engine::GameObject::Create("Parent");
  auto* child = Engine::GameObject::Create("Child", parent);
  auto* other = Engine::GameObject::Create("Other", parent);
  parent->SetActive(false);
  UIExtentions::Show(child->transform());
  EXPECT_TRUE(UIExtentions::IsShown(child->transform()));  // shown under a hidden parent
  EXPECT_FALSE(child->activeInHierarchy());
  // The parent is already inactive, so only the children's own flags can tell that this did
  // something.
  UIExtentions::HideChildren(parent->transform());
  EXPECT_FALSE(UIExtentions::IsShown(child->transform()));
  EXPECT_FALSE(UIExtentions::IsShown(other->transform()));
  UIExtentions::SetShown(other->transform(), true);
  EXPECT_TRUE(other->activeSelf());
  // Null is ignored everywhere.
  UIExtentions::Show(nullptr);
  UIExtentions::HideChildren(nullptr);
  UIExtentions::Destroy(nullptr);
  EXPECT_FALSE(UIExtentions::IsShown(nullptr));
  EXPECT_EQ(UIExtentions::GetOrAddComponent<Engine::Text>(nullptr), nullptr);
}

TEST_F(UIExtentionsTest, CreatesShownCopiesAndDestroysChildrenAtTheEndOfTheFrame) {
  auto* list = Engine::GameObject::Create("List");
  auto* cellTemplate = Engine::GameObject::Create("Cell");
  auto* label = cellTemplate->AddComponent<Engine::Text>();
  cellTemplate->SetActive(false);
  Engine::Transform* first = UIExtentions::InstantiateShown(cellTemplate, list->transform());
  // Given a component, it copies the whole object into the list and returns the copy's component,
  // so the caller needs no lookup.
  Engine::Text* second = UIExtentions::InstantiateShownAs(label, list->transform());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_NE(second, label);
  EXPECT_EQ(list->transform()->childCount(), 2u);
  EXPECT_EQ(UIExtentions::GetOrAddComponent<Engine::Text>(second), second);

  UIExtentions::DestroyChildren(list->transform());
  // Destruction is deferred: the old children still count until the frame has been stepped, so
  // code that refills a list at once must not rely on childCount.
  EXPECT_EQ(list->transform()->childCount(), 2u);
  Engine::Application::StepFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(list->transform()->childCount(), 0u);
}

TEST_F(UIExtentionsTest, TellsBlankTexts) {
  const std::string empty, spaces = " \t\n", word = " a ";
  EXPECT_TRUE(UIExtentions::IsBlank(nullptr));
  EXPECT_TRUE(UIExtentions::IsBlank(&empty));
  EXPECT_TRUE(UIExtentions::IsBlank(&spaces));
  EXPECT_FALSE(UIExtentions::IsBlank(&word));
}

TEST_F(UIExtentionsTest, TriggerListenersOfOneTypeShareAnEntry) {
  auto* trigger = Engine::GameObject::Create("Trigger")->AddComponent<Engine::EventTrigger>();
  int clicks = 0;
  UIExtentions::AddTriggerListener(trigger, Engine::EventTriggerType::PointerClick, [&](auto&) { ++clicks; });
  UIExtentions::AddTriggerListener(trigger, Engine::EventTriggerType::PointerClick, [&](auto&) { clicks += 10; });
  UIExtentions::AddTriggerListener(trigger, Engine::EventTriggerType::PointerDown, [&](auto&) { clicks += 100; });
  // Three listeners of two types make two entries. The click below runs both of its listeners, 1 +
  // 10 = 11; a stray PointerDown call would add 100.
  ASSERT_EQ(trigger->triggers().size(), 2u);
  EXPECT_EQ(trigger->FindEntry(Engine::EventTriggerType::PointerClick)->callback.Count(), 2u);
  Engine::PointerEventData data;
  trigger->OnPointerClick(data);
  EXPECT_EQ(clicks, 11);
}

// The order of the animations matters: "idle" comes first and is what the starting animation falls
// back to.
const char* kViewSkeleton = R"({
  "atlas": "atlases/ui.json",
  "bones": [ {"name": "root"} ],
  "slots": [],
  "skins": { "default": {}, "gold": {} },
  "animations": { "idle": {"duration": 0.5}, "pop": {"duration": 0.25} } })";

TEST_F(UIExtentionsTest, SkeletonOnceCallsDoneOnceWhenItCannotPlay) {
  auto* object = Engine::GameObject::Create("View");
  auto* empty = object->AddComponent<Engine::SkeletonAnimation>();
  int done = 0;
  // A view without data, a null view and a null asset cannot play, so each call runs its callback
  // before returning; a caller waiting for the end is not left hanging.
  UIExtentions::PlayAnimationOnce(empty, "idle", [&] { ++done; });
  UIExtentions::PlayStartingAnimationOnce(nullptr, [&] { ++done; });
  UIExtentions::PlayAnimationAssetOnce(empty, nullptr, [&] { ++done; });
  EXPECT_EQ(done, 3);
  // A full second of frames would bring out a callback that was also queued for later.
  Engine::Application::StepFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(done, 3);
  EXPECT_FALSE(UIExtentions::HasAnimation(empty, "idle"));
}

TEST_F(UIExtentionsTest, SkeletonPlaysByNameOnceAndByAsset) {
  auto data = Engine::SkeletonData::Parse(kViewSkeleton);
  auto* object = Engine::GameObject::Create("View");
  auto* view = object->AddComponent<Engine::SkeletonAnimation>(data);
  EXPECT_TRUE(UIExtentions::HasAnimation(view, "pop"));

  int done = 0;
  UIExtentions::PlayAnimationOnce(view, "pop", [&] { ++done; });
  EXPECT_EQ(view->state().current()->name(), "pop");
  EXPECT_EQ(done, 0);
  // 30 frames are 0.5 seconds, twice the length of "pop", so a callback repeated on each round
  // would be counted more than once.
  Engine::Application::StepFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(done, 1);

  // An unknown name also reports done at once, with no frame stepped in between.
  UIExtentions::PlayAnimationOnce(view, "missing", [&] { ++done; });
  EXPECT_EQ(done, 2);

  // No starting animation set: the first of the data, looping.
  UIExtentions::PlayStartingAnimation(view, true);
  EXPECT_EQ(view->state().current()->name(), "idle");
  EXPECT_TRUE(view->state().current()->loop());

  const AnimationReferenceAsset pop{data, "pop"};
  UIExtentions::PlayAnimationAsset(view, &pop, false);
  EXPECT_EQ(view->state().current()->name(), "pop");

  // A skin the data does not have leaves the setting alone; only a known name is stored.
  UIExtentions::SetSkin(view, "nope");
  EXPECT_EQ(view->settings().initialSkin, "");
  UIExtentions::SetSkin(view, "gold");
  EXPECT_EQ(view->settings().initialSkin, "gold");
}

TEST_F(UIExtentionsTest, ParsesHtmlColours) {
  struct Case {
    std::string text;
    Engine::Color colour;
  };
  // Three or four digits are the short forms of six or eight, the last part being alpha: 80 is 128
  // of 255. Colour names ignore case. Text that fits no form, such as five digits or a non-hex
  // letter, gives opaque white.
  const std::vector<Case> cases = {
      {"#ff0000", {1, 0, 0, 1}},   {"#00ff0080", {0, 1, 0, 128.0f / 255.0f}}, {"#fff", {1, 1, 1, 1}},
      {"#0000", {0, 0, 0, 0}},     {"Blue", {0, 0, 1, 1}},                     {"#12345", {1, 1, 1, 1}},
      {"#gg0000", {1, 1, 1, 1}},   {"", {1, 1, 1, 1}},                         {"nonsense", {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    const Engine::Color got = ColorUtils::FromHex(c.text);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.colour[i], 1e-6f) << c.text;
  }
}

}  // namespace
