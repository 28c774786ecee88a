#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Core/GameObject.h"
#include "Core/SceneManager.h"
#include "LifecycleFixture.h"
#include "Main/MainController.h"
#include "Main/SplashCanvas.h"
#include "Runtime/Time.h"
#include "Scenes/SceneNames.h"
#include "Scenes/SplashOverlay.h"

namespace {

// The overlay as the start scene builds it (no renderer here, so no sprites are asked for),
// shown after a few frames so that its times do not start at zero.
class SplashCanvasTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    splash_ = SplashOverlay::Build();
    Step(5);
  }

  // Steps until `seconds` of engine time have passed since the show (to within a frame).
  void StepUntilShownFor(double seconds) {
    while (Engine::Time::time() - splash_->shownTime < seconds - 1e-6) Step();
  }
  double ShownFor() const { return Engine::Time::time() - splash_->shownTime; }

  SplashCanvas* splash_ = nullptr;
};

TEST_F(SplashCanvasTest, ItStartsHiddenAndAShowPutsItUpWithTheBattleArtOnlyForTheBattle) {
  EXPECT_FALSE(splash_->IsShown());
  splash_->ShowSplash(false);
  EXPECT_TRUE(splash_->IsShown());
  EXPECT_FALSE(splash_->SplashGame->activeSelf());
  EXPECT_DOUBLE_EQ(splash_->shownTime, Engine::Time::time());

  splash_->ShowSplash(true);
  EXPECT_TRUE(splash_->SplashGame->activeSelf());
}

TEST_F(SplashCanvasTest, TheFillRunsUpOverTheFirstSecondAndStaysFull) {
  splash_->ShowSplash(false);
  EXPECT_EQ(splash_->splashImage->fillAmount(), 0.0f);
  for (double at : {0.25, 0.5, 0.75}) {
    StepUntilShownFor(at);
    EXPECT_NEAR(splash_->splashImage->fillAmount(), ShownFor(), 1e-4) << at;
  }
  StepUntilShownFor(1.5);
  EXPECT_EQ(splash_->splashImage->fillAmount(), 1.0f);

  // A new show starts the fill from empty again.
  splash_->ShowSplash(false);
  EXPECT_EQ(splash_->splashImage->fillAmount(), 0.0f);
  Step();
  EXPECT_LT(splash_->splashImage->fillAmount(), 0.1f);
}

struct HideCase {
  const char* name;
  double hideAfter;      // seconds after the show
  bool hiddenAtOnce;     // else it goes on the first frame past one second
};

void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class SplashHideTest : public SplashCanvasTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(SplashHideTest, AHideKeepsTheOverlayUpForAtLeastOneSecond) {
  const HideCase& c = GetParam();
  splash_->ShowSplash(false);
  StepUntilShownFor(c.hideAfter);
  splash_->HideSplash();
  if (c.hiddenAtOnce) {
    EXPECT_FALSE(splash_->IsShown());
    EXPECT_FALSE(splash_->hidePending);
    return;
  }
  EXPECT_TRUE(splash_->IsShown());
  EXPECT_TRUE(splash_->hidePending);
  while (splash_->IsShown() && ShownFor() < 2.0) Step();
  EXPECT_FALSE(splash_->IsShown());
  EXPECT_FALSE(splash_->hidePending);
  // Just after one second: past it, by no more than one frame.
  EXPECT_GT(ShownFor(), SplashCanvas::MinimumShownSeconds);
  EXPECT_LE(ShownFor(), SplashCanvas::MinimumShownSeconds + FrameSeconds + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashHideTest,
                         ::testing::Values(HideCase{"Early", 0.3, false}, HideCase{"JustBeforeOneSecond", 0.95, false},
                                           HideCase{"Late", 2.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashCanvasTest, AShowAfterAPendingHideKeepsItUpForAnotherSecond) {
  splash_->ShowSplash(false);
  StepUntilShownFor(0.3);
  splash_->HideSplash();
  StepUntilShownFor(0.8);
  splash_->ShowSplash(true);
  EXPECT_FALSE(splash_->hidePending);
  StepUntilShownFor(1.5);
  EXPECT_TRUE(splash_->IsShown()) << "the hide was asked before the new show";
}

TEST_F(SplashCanvasTest, AMenuLoadShowsItAndItOutlivesTheSceneChange) {
  PlaceManagers();
  MainController* controller = MainController::Instance();
  ASSERT_FALSE(splash_->IsShown());
  ASSERT_TRUE(controller->LoadMenu());
  EXPECT_TRUE(splash_->IsShown()) << "shown when the load is asked for";
  EXPECT_FALSE(splash_->SplashGame->activeSelf());
  const double shownAt = splash_->shownTime;
  while (controller->MenuLoadCount() == 0 && ShownFor() < 1.0) Step();
  ASSERT_EQ(controller->MenuLoadCount(), 1);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), SceneNames::Menu);
  ASSERT_TRUE(SplashCanvas::HasInstance());
  EXPECT_EQ(SplashCanvas::Instance(), splash_);
  EXPECT_TRUE(splash_->IsShown());
  EXPECT_DOUBLE_EQ(splash_->shownTime, shownAt);
}

}  // namespace
