#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AdFixture.h"

namespace {

class AdManagerRewardedTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    AdManager::RewardGranted.Add([this](RvLogType, MediationType m) { granted.push_back(m); });
    AdManager::RewardedUnavailable.Add([this](const std::string&) { ++unavailable; });
    AdManager::RewardedShowing.Add([this](RvLogType, MediationType m) { showingOn.push_back(m); });
  }

  std::vector<MediationType> granted;
  std::vector<MediationType> showingOn;
  int unavailable = 0;
};

TEST_F(AdManagerRewardedTest, EachOutcomeOfAShownVideoAnswersOnce) {
  struct Case {
    const char* name;
    Sdk::ShowOutcome outcome;
    bool answer;
  };
  const std::vector<Case> cases = {
      {"watched to the end", Sdk::ShowOutcome::WatchedToEnd, true},
      {"closed early", Sdk::ShowOutcome::ClosedEarly, false},
      {"fails to show", Sdk::ShowOutcome::FailsToShow, false},
  };
  StartAds();
  const std::string unit = UnitId(RvUnitType::Revive);
  int expectedGrants = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAnswers();
    Max().ScriptShow(unit, c.outcome);
    AskRevive();
    EXPECT_TRUE(Answers().empty()) << "a video that plays answers later";
    Run(Max().settings.RewardedSeconds + 1.0f);
    EXPECT_EQ(Answers(), std::vector<bool>{c.answer});
    EXPECT_FALSE(Ads().HasOpenRewardedRequest());
    expectedGrants += c.answer ? 1 : 0;
    EXPECT_EQ(static_cast<int>(granted.size()), expectedGrants);
    Run(2.0f);  // the unit loads again
  }
  EXPECT_EQ(Record().RewardedVideoCount(), 1) << "only the earned video counts";
  EXPECT_EQ(unavailable, 0);
}

TEST_F(AdManagerRewardedTest, RepeatedLateOrUnaskedRewardReportsGrantNothing) {
  StartAds();
  const std::string unit = UnitId(RvUnitType::Revive);
  Max().settings.AutoFinish = false;

  // A report with no request open.
  Max().ReportReward(unit, 12345);
  Run(0.5f);
  EXPECT_TRUE(granted.empty());

  // The first video is closed early; its reward arrives after the second has started.
  AskRevive();
  Run(0.5f);
  const std::uint64_t first = Max().ShowingSerial(unit);
  ASSERT_NE(first, 0u);
  Max().Finish(unit, Sdk::ShowOutcome::ClosedEarly);
  Run(2.0f);
  EXPECT_EQ(Answers(), std::vector<bool>{false});

  AskRevive();
  Run(0.5f);
  const std::uint64_t second = Max().ShowingSerial(unit);
  ASSERT_NE(second, 0u);
  ASSERT_NE(second, first);
  Max().ReportReward(unit, first);
  Run(0.5f);
  EXPECT_EQ(Answers(), std::vector<bool>{false}) << "a late report for the earlier video";
  EXPECT_TRUE(Ads().HasOpenRewardedRequest());

  // The second is watched; its network reports the reward twice.
  Max().Finish(unit, Sdk::ShowOutcome::WatchedToEnd);
  Max().ReportReward(unit, second);
  Run(0.5f);
  EXPECT_EQ(Answers(), (std::vector<bool>{false, true}));
  EXPECT_EQ(granted, std::vector<MediationType>{MediationType::Common});
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
}

// One video plays at a time. Whether the second request comes in the frame of the first (its
// video not displayed yet) or while the video plays, and whatever the video's outcome, exactly
// the first request hears it; the second is answered false at once.
TEST_F(AdManagerRewardedTest, ARequestWhileAVideoIsOnItsWayIsAnsweredFalseAtOnce) {
  struct Case {
    const char* name;
    float secondAfter;  // seconds between the two requests
    Sdk::ShowOutcome outcome;
    bool answer;
  };
  const std::vector<Case> cases = {
      {"same frame, watched", 0.0f, Sdk::ShowOutcome::WatchedToEnd, true},
      {"same frame, closed early", 0.0f, Sdk::ShowOutcome::ClosedEarly, false},
      {"while it plays, watched", 0.5f, Sdk::ShowOutcome::WatchedToEnd, true},
  };
  StartAds();
  Max().settings.AutoFinish = false;
  const std::string unit = UnitId(RvUnitType::Revive);
  int expectedGrants = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAnswers();
    std::vector<bool> second;
    AskRevive();
    Run(c.secondAfter);
    Ads().ShowRewardedUnit(RvUnitType::Buff, RvLogType::InnerBuff, [&second](bool ok) { second.push_back(ok); },
                           MediationType::Common, true);
    EXPECT_EQ(second, std::vector<bool>{false}) << "answered at once";
    EXPECT_TRUE(Answers().empty()) << "the first keeps waiting for its video";
    Run(0.5f);
    ASSERT_NE(Max().ShowingSerial(unit), 0u) << "the first request's video plays";
    Max().Finish(unit, c.outcome);
    Run(0.5f);
    EXPECT_EQ(Answers(), std::vector<bool>{c.answer});
    EXPECT_EQ(second, std::vector<bool>{false}) << "the second is answered once";
    expectedGrants += c.answer ? 1 : 0;
    EXPECT_EQ(static_cast<int>(granted.size()), expectedGrants);
    EXPECT_FALSE(Ads().HasOpenRewardedRequest());
    Run(2.0f);  // the unit loads again
  }
  EXPECT_EQ(unavailable, 0) << "a video was there: no unavailable notice";
}

// A request whose network never reports the video's display does not block the next ones for
// the rest of the run: once the wait is over, a new request answers it false and replaces it.
TEST_F(AdManagerRewardedTest, ARequestWhoseVideoNeverCameIsReplaced) {
  StartAds();
  Max().settings.AutoFinish = false;
  AskRevive();
  // The network loses the video: nothing of it is ever reported.
  Sdk::MainThreadQueue::Clear();
  Run(20.0f);
  EXPECT_TRUE(Answers().empty());
  std::vector<bool> second;
  Ads().ShowRewardedUnit(RvUnitType::Buff, RvLogType::InnerBuff, [&second](bool ok) { second.push_back(ok); },
                         MediationType::Common, true);
  EXPECT_EQ(Answers(), std::vector<bool>{false});
  EXPECT_TRUE(second.empty()) << "the new request shows its video";
  Run(0.5f);
  Max().Finish(UnitId(RvUnitType::Buff), Sdk::ShowOutcome::WatchedToEnd);
  Run(0.5f);
  EXPECT_EQ(second, std::vector<bool>{true});
}

// Which network a request ends on, or that it is answered false at once.
TEST_F(AdManagerRewardedTest, AnUnavailableVideoAnswersFalseAtOnceAndFallbackFindsTheOtherNetwork) {
  struct Case {
    const char* name;
    bool commonLoads;
    MediationType asked;
    bool fallback;
    bool adsEnabled;
    std::vector<MediationType> shownOn;  // empty: answered false at once
  };
  const std::vector<Case> cases = {
      {"first network has none; the second offers no videos", false, MediationType::Common, true, true, {}},
      {"asked of the second, falls back to the first", true, MediationType::Special, true, true,
       {MediationType::Common}},
      {"asked of the second without fallback", true, MediationType::Special, false, true, {}},
      {"ads switched off", true, MediationType::Common, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShutdownEngine();
    ClearAnswers();
    showingOn.clear();
    unavailable = 0;
    AdManager::RewardedUnavailable.Add([this](const std::string&) { ++unavailable; });
    AdManager::RewardedShowing.Add([this](RvLogType, MediationType m) { showingOn.push_back(m); });
    if (!c.commonLoads)
      for (int i = 0; i < 3; ++i) Max().ScriptLoad(UnitId(RvUnitType::Revive), {0.5f, true, "no fill"});
    StartAds();
    Ads().Settings().adsEnabled = c.adsEnabled;
    AskRevive(c.asked, c.fallback);
    EXPECT_EQ(showingOn, c.shownOn);
    if (c.shownOn.empty()) {
      EXPECT_EQ(Answers(), std::vector<bool>{false}) << "answered at once";
      EXPECT_EQ(unavailable, 1);
    } else {
      Run(Max().settings.RewardedSeconds + 1.0f);
      EXPECT_EQ(Answers(), std::vector<bool>{true});
    }
  }
}

TEST_F(AdManagerRewardedTest, AnAdFreePlayerStillGetsRewardedVideos) {
  StartAds();
  Record().SetIsUserAdFreeForever(true);
  AskRevive();
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_EQ(Answers(), std::vector<bool>{true});
}

// A network that reports from its own thread: nothing is touched until the main thread's frame.
TEST_F(AdManagerRewardedTest, AReportFromANetworkThreadIsHandledOnTheMainThread) {
  StartAds();
  Max().settings.AutoFinish = false;
  const std::string unit = UnitId(RvUnitType::Revive);
  std::thread::id answeredOn;
  std::vector<bool> answers;
  Ads().ShowRewardedUnit(
      RvUnitType::Revive, RvLogType::Revive,
      [&](bool ok) {
        answeredOn = std::this_thread::get_id();
        answers.push_back(ok);
      },
      MediationType::Common, true);
  Run(0.5f);
  Sdk::AdInfo info;
  info.AdUnitId = unit;
  info.Serial = Max().ShowingSerial(unit);
  std::thread network([&] { Max().Rewarded.RewardReceived.Raise(info); });
  network.join();
  EXPECT_TRUE(Ads().HasOpenRewardedRequest()) << "not answered on the network's thread";
  EXPECT_EQ(Record().RewardedVideoCount(), 0);
  Engine::Application::Step(0.1f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
}

}  // namespace
