#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"
#include "Core/Object.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "StandIn/StandInScreens.h"
#include "StandInTaps.h"

namespace {

// The game's ads with the stand-in screens up, as in a window: a rewarded video plays until the
// player closes its screen, and the close decides the answer of the rewarded request.
class AdStandInScreenTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    Engine::Input::SetSource(&input_);
    AdManager::RewardGranted.Add([this](RvLogType, MediationType) { ++grants; });
  }
  // The engine holds raw pointers to two fixture members, so both are cleared before the fixture
  // is destroyed.
  void TearDown() override {
    AdFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }
  Sdk::StandInScreens* StartWithScreens() {
    StartAds();
    return Sdk::StandInScreens::Install();
  }
  // A failed ASSERT returns from this helper alone, so the calling test still runs on.
  void TapClose(Sdk::StandInScreens& screens) {
    ASSERT_NE(screens.adScreen(), nullptr);
    StandInTaps::Tap(input_, *screens.adScreen()->closeButton(), 0.1f);
  }

  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  int grants = 0;
};

TEST_F(AdStandInScreenTest, ClosingBeforeTheCountdownEndsAnswersFalseAndAfterItTrue) {
  struct Case {
    const char* name;
    float watchSeconds;
    bool answer;
  };
  const std::vector<Case> cases = {
      {"closed early", 1.0f, false},
      {"watched to the end", Sdk::AdScreen::CountdownSeconds + 0.2f, true},
  };
  Sdk::StandInScreens* screens = StartWithScreens();
  int expectedGrants = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers start afresh for each case while grants keeps adding up, so the expected total is 0
    // after the first case and 1 after the second.
    ClearAnswers();
    AskRevive();
    Run(0.2f);
    ASSERT_NE(screens->adScreen(), nullptr) << "the video is on screen";
    Run(c.watchSeconds);
    EXPECT_TRUE(Answers().empty()) << "nothing is answered while it plays";
    TapClose(*screens);
    Run(0.5f);
    EXPECT_EQ(Answers(), std::vector<bool>{c.answer});
    EXPECT_FALSE(Ads().HasOpenRewardedRequest());
    expectedGrants += c.answer ? 1 : 0;
    EXPECT_EQ(grants, expectedGrants);
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<Sdk::AdScreen>(), nullptr) << "the screen is gone";
    Run(3.0f);  // the unit loads again
  }
  EXPECT_EQ(Record().RewardedVideoCount(), 1) << "only the video watched to the end counts";
}

TEST_F(AdStandInScreenTest, AVideoLeftOpenAnswersNothingUntilClosed) {
  Sdk::StandInScreens* screens = StartWithScreens();
  AskRevive();
  // Runs ten seconds past the configured length, so elapsed time alone is shown not to answer.
  Run(Max().settings.RewardedSeconds + 10.0f);
  EXPECT_TRUE(Answers().empty());
  EXPECT_TRUE(Ads().HasOpenRewardedRequest());
  TapClose(*screens);
  Run(0.5f);
  EXPECT_EQ(Answers(), std::vector<bool>{true});
}

}  // namespace
