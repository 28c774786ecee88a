#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../Framework/UI/UIScreenFixture.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Main/TutorialManager.h"
#include "UI/Canvas.h"
#include "UI/Text.h"

namespace {

constexpr const char* TapTag = "tutorial_tap";
constexpr const char* HintTag = "tutorial_hint";

// The screen fixture with an English text file holding the two tutorial texts, and a button
// where the texts are placed, counting its clicks into clicks_.
class TutorialManagerTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    LocalizationManager::SetTextFileReader([](const std::string& path) -> std::optional<std::string> {
      if (path != "en.xml") return std::nullopt;
      return std::string(R"(<texts><text tag="tutorial_tap" value="Tap anywhere to go on"/>)"
                         R"(<text tag="tutorial_hint" value="Hold to lower the claw"/></texts>)");
    });
    LocalizationSettings settings;
    settings.localizedLanguages = {{"English", true, "English", "en", "flag_en", "en.xml"}};
    tutorial_->gameObject()->AddComponent<LocalizationManager>(settings);
    button_ = MakeButton("Below", Below, &clicks_);
    Frames(1);
  }

  // Where the views are placed, in canvas units from the centre.
  static constexpr Engine::Vector2 Below{0.0f, -500.0f};

  HapticButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(TutorialManagerTest, TheTapTextTakesTheNextTapAnywhereHidesAndRunsItsContinuationOnce) {
  int runs = 0;
  tutorial_->ShowTapText(TapTag, Below.x, Below.y, [&] { ++runs; });
  ASSERT_TRUE(tutorial_->IsTapTextShown());
  EXPECT_EQ(tutorial_->TapText()->text(), "Tap anywhere to go on");
  EXPECT_EQ(tutorial_->TapText()->rectTransform()->anchoredPosition(), Below);
  EXPECT_GT(tutorial_->Overlay()->sortingOrder(), canvas_->sortingOrder());
  EXPECT_TRUE(InputManager::IsInputEnabled());
  EXPECT_EQ(runs, 0);

  Tap({300, 600});  // far from the text: the whole screen takes the tap
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(tutorial_->IsTapTextShown());
  EXPECT_FALSE(tutorial_->HasPendingTap());
  Tap(Below);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clicks_, 1) << "once hidden, taps reach the screen again";
}

// A step shown from a button's click leaves that click's lock in force: a second tap at once is
// still refused, and the tap text takes the first tap after the lock.
TEST_F(TutorialManagerTest, ATapTextShownFromAClickKeepsTheClicksLock) {
  int runs = 0;
  button_->hapticOnClick().Add([&] { tutorial_->ShowTapText(TapTag, 0, 0, [&] { ++runs; }); });
  Tap(Below);
  ASSERT_TRUE(tutorial_->IsTapTextShown());
  EXPECT_FALSE(InputManager::IsInputEnabled());
  Tap(Below);
  EXPECT_EQ(runs, 0) << "refused within the click's lock";
  Wait(0.25f);
  Tap(Below);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(TutorialManagerTest, ATapTextShownOverAnotherReplacesItsContinuationWithoutRunningIt) {
  std::vector<std::string> runs;
  tutorial_->ShowTapText(TapTag, 0, 0, [&] { runs.push_back("first"); });
  // The next tap text is shown from the continuation of this one, as steps follow each other.
  tutorial_->ShowTapText(TapTag, Below.x, Below.y, [&] {
    runs.push_back("second");
    tutorial_->ShowTapText(TapTag, 0, 300, [&] { runs.push_back("third"); });
  });
  Tap(Below);
  EXPECT_EQ(runs, std::vector<std::string>{"second"});
  EXPECT_TRUE(tutorial_->IsTapTextShown());
  Tap(Below);
  EXPECT_EQ(runs, (std::vector<std::string>{"second", "third"}));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(TutorialManagerTest, TheHintStaysUntilHiddenAndLetsTapsThrough) {
  tutorial_->ShowHint(HintTag, Below.x, Below.y);
  EXPECT_TRUE(tutorial_->IsHintShown());
  ASSERT_NE(tutorial_->HintText(), nullptr);
  EXPECT_EQ(tutorial_->HintText()->text(), "Hold to lower the claw");
  EXPECT_TRUE(tutorial_->HintText()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(InputManager::IsInputEnabled());
  Tap(Below);
  EXPECT_EQ(clicks_, 1);
  Wait(1.0f);
  EXPECT_TRUE(tutorial_->HintText()->gameObject()->activeInHierarchy());

  tutorial_->HideHint();
  EXPECT_FALSE(tutorial_->IsHintShown());
  EXPECT_FALSE(tutorial_->HintText()->gameObject()->activeInHierarchy());
  tutorial_->HideHint();  // nothing shown: nothing happens
  EXPECT_FALSE(tutorial_->IsHintShown());
}

TEST_F(TutorialManagerTest, HidingTheHintBeforeAnyWasShownMakesNoViews) {
  tutorial_->HideHint();
  EXPECT_EQ(tutorial_->Overlay(), nullptr);
  tutorial_->ResetGuides();
  EXPECT_EQ(tutorial_->Overlay(), nullptr);
}

TEST_F(TutorialManagerTest, ResetGuidesHidesTheViewsDropsTheTapContinuationAndUnlocks) {
  int runs = 0;
  tutorial_->ShowHint(HintTag, 0, 300);
  tutorial_->ShowTapText(TapTag, Below.x, Below.y, [&] { ++runs; });
  inputManager_->LockInput(true);
  tutorial_->ResetGuides();
  EXPECT_FALSE(tutorial_->IsTapTextShown());
  EXPECT_FALSE(tutorial_->IsHintShown());
  EXPECT_FALSE(tutorial_->HintText()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(tutorial_->HasPendingTap());
  EXPECT_TRUE(InputManager::IsInputEnabled());
  Tap(Below);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(clicks_, 1);
}

// The manager held by the start scene's kept object keeps its overlay in the next scene.
TEST_F(TutorialManagerTest, TheOverlayOfAKeptManagerGoesOnInTheNextScene) {
  Engine::GameObject* kept = Engine::GameObject::Create("KeptManagers");
  Engine::Object::DontDestroyOnLoad(kept);
  auto* keptTutorial = kept->AddComponent<TutorialManager>();
  Engine::SceneManager::RegisterScene("Next", [this](Engine::Scene&) {
    events_ = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    canvas_ = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    inputManager_ = Engine::GameObject::Create("Input")->AddComponent<InputManager>();
  });
  int runs = 0;
  keptTutorial->ShowTapText(TapTag, Below.x, Below.y, [&] { ++runs; });
  Engine::SceneManager::LoadSceneAsync("Next", [] {});
  Frames(2);
  ASSERT_NE(keptTutorial->Overlay(), nullptr);
  EXPECT_TRUE(keptTutorial->IsTapTextShown());
  Tap({0, 0});
  EXPECT_EQ(runs, 1);
}

}  // namespace
