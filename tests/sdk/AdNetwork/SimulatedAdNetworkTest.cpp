/*
 * Drives the simulated ad networks through the engine clock and checks which reports they make, in
 * what order, with which serial and on which thread. A case asks for a load or a show, steps the
 * engine, then compares the lists the fixture's listeners have filled. Time passes only through
 * Engine::Application::Step, so nothing waits on a real clock. The networks and the main-thread
 * queue are shared objects that outlive a case, which is why they are reset around each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AdNetwork/MainThreadQueue.h"
#include "AppLovinMax/MaxSdk.h"
#include "Core/Application.h"
#include "TopOn/TopOnSdk.h"

namespace {

const std::string kUnit = "rewarded-unit";

// A fresh engine and network for each case; what the network's rewarded client reports is
// written down in order, with the thread it arrived on.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset drops the listeners and takes back the initialisation, so it has to come before the
    // Add calls, and InitializeSdk has to follow it.
    Engine::Application::Shutdown();
    Sdk::MainThreadQueue::Clear();
    sdk().Reset();
    sdk().Rewarded.Loaded.Add([this](const Sdk::AdInfo& i) { Note("loaded", i); });
    // Failures go into seen but not into serials, so the two lists line up by index only while no
    // failure is reported.
    sdk().Rewarded.LoadFailed.Add([this](const std::string&, const std::string& e) { seen.push_back("failed " + e); });
    sdk().Rewarded.Displayed.Add([this](const Sdk::AdInfo& i) { Note("displayed", i); });
    sdk().Rewarded.DisplayFailed.Add([this](const Sdk::AdInfo&, const std::string&) { seen.push_back("display failed"); });
    sdk().Rewarded.RewardReceived.Add([this](const Sdk::AdInfo& i) { Note("reward", i); });
    sdk().Rewarded.Hidden.Add([this](const Sdk::AdInfo& i) { Note("hidden", i); });
    sdk().InitializeSdk();
  }
  void TearDown() override {
    // The listeners hold this fixture's address; the reset removes them before the fixture is
    // destroyed.
    sdk().Reset();
    Sdk::MainThreadQueue::Clear();
    Engine::Application::Shutdown();
  }

  static Sdk::MaxSdk& sdk() { return Sdk::MaxSdk::Get(); }
  void Note(const std::string& what, const Sdk::AdInfo& info) {
    seen.push_back(what);
    serials.push_back(info.Serial);
    // Once one report arrives on another thread the flag stays false, whatever follows.
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
  }
  // Rounds up to whole quarter-second frames: Run(0.5f) makes 2 steps, Run(0.6f) makes 3.
  // Multiples of 0.25 are exact in a float, so no frame is gained or lost through rounding.
  static void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) Engine::Application::Step(0.25f);
  }
  // Leaves a loaded ad and empty lists, so that what a case reads afterwards starts with its own
  // show. A failed ASSERT here ends this helper, not the case that called it.
  void LoadOne() {
    sdk().LoadRewardedAd(kUnit);
    Run(sdk().settings.LoadDelaySeconds + 0.5f);
    ASSERT_TRUE(sdk().IsRewardedAdReady(kUnit));
    seen.clear();
    serials.clear();
  }

  std::vector<std::string> seen;
  std::vector<std::uint64_t> serials;
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = true;
};

TEST_F(SimulatedAdNetworkTest, AnAdLoadsAfterItsDelayOnTheEngineClockOrFailsAsScripted) {
  sdk().LoadRewardedAd(kUnit);
  Run(1.0f);
  EXPECT_FALSE(sdk().IsRewardedAdReady(kUnit)) << "1 s of a 1.5 s load";
  Run(1.0f);
  EXPECT_TRUE(sdk().IsRewardedAdReady(kUnit));
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));

  // Showing the ad uses it up; otherwise the readiness check after the scripted failure would
  // still find the first ad.
  sdk().ShowRewardedAd(kUnit);
  Run(sdk().settings.RewardedSeconds + 1.0f);
  sdk().ScriptLoad(kUnit, {0.5f, true, "no fill"});
  sdk().LoadRewardedAd(kUnit);
  // 1 s is less than the ordinary 1.5 s load, so the failure seen here comes from the script's own
  // timing. Only the last entry is compared, because seen also holds the reports of the show
  // above.
  Run(1.0f);
  EXPECT_FALSE(sdk().IsRewardedAdReady(kUnit));
  EXPECT_EQ(seen.back(), "failed no fill");
}

TEST_F(SimulatedAdNetworkTest, LoadsBeforeTheSdkIsInitialisedFail) {
  // Undoes the initialisation done in SetUp. The fixture's listeners go with it, so a new one is
  // added, and the single plain "failed" shows that the old one is gone.
  sdk().Reset();
  sdk().Rewarded.LoadFailed.Add([this](const std::string&, const std::string&) { seen.push_back("failed"); });
  sdk().LoadRewardedAd(kUnit);
  Run(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed"}));
}

// Every way a shown video ends, as the network reports it.
TEST_F(SimulatedAdNetworkTest, AShownVideoEndsAsScriptedOrAsTheViewEndsIt) {
  struct Case {
    const char* name;
    Sdk::ShowOutcome outcome;
    bool byTheView;  // ended by Finish (the on-screen stand-in), not by the play time
    std::vector<std::string> reports;
  };
  const std::vector<Case> cases = {
      {"watched", Sdk::ShowOutcome::WatchedToEnd, false, {"displayed", "reward", "hidden"}},
      {"watched in the view", Sdk::ShowOutcome::WatchedToEnd, true, {"displayed", "reward", "hidden"}},
      {"closed early in the view", Sdk::ShowOutcome::ClosedEarly, true, {"displayed", "hidden"}},
      {"closed early", Sdk::ShowOutcome::ClosedEarly, false, {"displayed", "hidden"}},
      {"fails to show", Sdk::ShowOutcome::FailsToShow, false, {"display failed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadOne();
    // With AutoFinish off the play time no longer ends the video, which leaves the ending to
    // Finish.
    sdk().settings.AutoFinish = !c.byTheView;
    if (!c.byTheView) sdk().ScriptShow(kUnit, c.outcome);
    sdk().ShowRewardedAd(kUnit);
    Run(0.5f);
    if (c.byTheView) {
      // Twice the play time passes first, so a video that still ended by itself would be caught. A
      // serial of 0 means that nothing shows.
      Run(sdk().settings.RewardedSeconds * 2);
      EXPECT_NE(sdk().ShowingSerial(kUnit), 0u) << "stays up until the view ends it";
      EXPECT_TRUE(sdk().Finish(kUnit, c.outcome));
    }
    // Lets a timed video play out; for one ended by Finish it merely gives the reports frames to
    // arrive in.
    Run(sdk().settings.RewardedSeconds + 1.0f);
    EXPECT_EQ(seen, c.reports);
    EXPECT_FALSE(sdk().IsRewardedAdReady(kUnit)) << "a shown ad is used up";
    EXPECT_FALSE(sdk().Finish(kUnit, c.outcome)) << "nothing shows any more";
    sdk().settings.AutoFinish = true;
  }
}

// The screen revision moves with every change of what is on screen, and only then, so that a
// viewer can skip the frames in which nothing changed.
TEST_F(SimulatedAdNetworkTest, TheScreenRevisionMovesExactlyWhenWhatIsOnScreenMayChange) {
  // Keeps the play time from ending the video in the middle of the steps, which would move the
  // revision in a step that expects no change.
  sdk().settings.AutoFinish = false;
  LoadOne();
  sdk().CreateBanner("banner-unit", Sdk::MaxSdk::BannerPosition::BottomCenter);
  // The banner's load has to be over before the first step, which expects quiet frames.
  Run(sdk().settings.LoadDelaySeconds + 0.5f);
  struct Step {
    const char* name;
    std::function<void()> act;
    bool moves;
  };
  // The steps run in this order on one state: the view can end the video only because an earlier
  // step started it, and the reset comes last as it clears everything the others rely on.
  const std::vector<Step> steps = {
      {"frames without a change", [] { Run(1.0f); }, false},
      {"the banner is put on screen", [] { sdk().ShowBanner("banner-unit"); }, true},
      {"the video starts", [] { sdk().ShowRewardedAd(kUnit); }, true},
      {"the video plays on", [] { Run(1.0f); }, false},
      {"the view ends it", [] { sdk().Finish(kUnit, Sdk::ShowOutcome::WatchedToEnd); }, true},
      {"the banner is hidden", [] { sdk().HideBanner("banner-unit"); }, true},
      {"a reset", [] { sdk().Reset(); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t before = sdk().ScreenRevision();
    step.act();
    EXPECT_EQ(sdk().ScreenRevision() != before, step.moves);
    // Matters most for the reset: a counter that went back to its start could match a value a
    // viewer had already seen, and the change would be missed.
    EXPECT_GE(sdk().ScreenRevision(), before) << "never back to an earlier value";
  }
}

TEST_F(SimulatedAdNetworkTest, ReportsOfOneViewingShareItsSerialAndANewAdHasAnother) {
  LoadOne();
  sdk().ShowRewardedAd(kUnit);
  Run(sdk().settings.RewardedSeconds + 1.0f);
  ASSERT_EQ(serials.size(), 3u);
  // The three reports are displayed, reward and hidden, so this compares the first with the last.
  EXPECT_EQ(serials[0], serials[2]);
  // Copied because LoadOne clears the list before the second viewing.
  const std::uint64_t first = serials[0];
  LoadOne();
  sdk().ShowRewardedAd(kUnit);
  Run(0.5f);
  ASSERT_FALSE(serials.empty());
  EXPECT_NE(serials[0], first);
}

// A report from a network's own thread is held until the main thread's next frame.
TEST_F(SimulatedAdNetworkTest, AReportFromAnotherThreadArrivesOnTheMainThreadAtTheNextFrame) {
  LoadOne();
  // 42 is a made-up serial; finding it in the report shows that the number is passed through
  // unchanged. Joining first means the test reads seen with no other thread running.
  std::thread network([] { sdk().ReportReward(kUnit, 42); });
  network.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs on the reporting thread";
  Engine::Application::Step(0.016f);
  EXPECT_EQ(seen, (std::vector<std::string>{"reward"}));
  EXPECT_EQ(serials.back(), 42u);
  EXPECT_TRUE(onMainThread);
}

TEST_F(SimulatedAdNetworkTest, TheSecondNetworkKeepsItsInterstitialsLoadedAndReportsBannerStatus) {
  auto& topOn = Sdk::TopOnSdk::Get();
  // The fixture resets only the first network, so this case clears the second one itself, before
  // and after.
  topOn.Reset();
  topOn.InitSdk("app", "key");
  topOn.ScriptLoad("inter", {0.5f, true, "no fill"});
  topOn.AddAutoLoadInterstitialPlacements({"inter"});
  Run(1.0f);
  EXPECT_FALSE(topOn.AutoLoadInterstitialReady("inter"));
  // No new load is asked for here. The script covers one load, and the network's own retry then
  // succeeds after the retry wait plus an ordinary load.
  Run(topOn.settings.AutoLoadRetrySeconds + topOn.settings.LoadDelaySeconds);
  EXPECT_TRUE(topOn.AutoLoadInterstitialReady("inter")) << "retried by the network itself";
  topOn.ShowAutoInterstitial("inter");
  Run(topOn.settings.FullScreenSeconds + topOn.settings.LoadDelaySeconds + 1.0f);
  EXPECT_TRUE(topOn.AutoLoadInterstitialReady("inter")) << "loaded again after the show";

  // The status is compared as exact text, so spacing and key order count. A banner that was never
  // loaded gives a "not ready" answer, not an empty one.
  EXPECT_EQ(topOn.CheckAdStatus("banner"), "{\"isReady\":false,\"adInfo\":{}}");
  topOn.LoadBannerAd("banner", {});
  Run(topOn.settings.LoadDelaySeconds + 0.5f);
  EXPECT_EQ(topOn.CheckAdStatus("banner"), "{\"isReady\":true,\"adInfo\":{}}");
  topOn.Reset();
}

}  // namespace
