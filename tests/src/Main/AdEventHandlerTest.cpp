/*
 * Checks what the ad event handler does with revenue, displays, granted videos, missing videos and
 * a return to the app. The tests bring the ads up with StartAds, then either call the handler
 * directly or drive a simulated ad through the manager, and read the effects from the log queue,
 * the analytics service and the player's record. Logs are cleared after StartAds and before the
 * step under test, so that exact event counts can be expected. Table tests either restart the
 * engine or overwrite the counters they depend on between cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "Analytics/AnalyticsService.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/LogEventManager.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/BattlePassTaskType.h"

namespace {

using Value = Sdk::AnalyticsService::Value;

// Adds short ways to reach the handler and to read its effects on top of AdFixture.
class AdEventHandlerTest : public AdFixture {
 protected:
  // Dereferences the current instance, so StartAds has to come first in a test.
  static AdEventHandler& Handler() { return *AdEventHandler::Instance(); }
  // Names of the analytics events sent (or queued) so far that start with `prefix`.
  static std::vector<std::string> Events(const std::string& prefix) {
    // The names are copied, so the result stays valid when the queue is reset later.
    std::vector<std::string> names;
    for (const auto& e : LogEventManager::Queue())
      if (e.Name.compare(0, prefix.size(), prefix) == 0) names.push_back(e.Name);
    return names;
  }
  // The watched-video pass progress buffered on the current run.
  static std::int32_t VideoTasks() {
    const auto& buffered = *GameChapterDataManager::data.TriggeredBattlePassTasks;
    // A task that was never triggered has no entry in the buffer and counts as 0.
    return buffered.Contains(BattlePassTaskType::RewardVideo) ? buffered.At(BattlePassTaskType::RewardVideo) : 0;
  }
  // Only the network, the amount and the format vary between tests; the other arguments are fixed
  // fillers.
  static void Pay(MediationType mediation, double revenue, AdType format = AdType::Interstitial) {
    Handler().OnAdRevenuePaid(format, mediation, revenue, "USD", "net", "unit", "INTER");
  }
};

// Each threshold fires on the payment that carries the total to it, once.
TEST_F(AdEventHandlerTest, RevenueThresholdsFireOnceWhenTheTotalPassesThem) {
  // total is the sum stored before the payment, and totalAfter the sum expected in the record of
  // the same network.
  struct Case {
    const char* name;
    MediationType mediation;
    float total;
    double payment;
    std::vector<std::string> fired;
    float totalAfter;
  };
  // The number in an event name is the threshold in hundredths: 0.095 + 0.01 = 0.105 crosses 0.10
  // and fires iaa_10. One large payment fires each threshold it crosses, in rising order. From
  // 0.12 to 0.17 nothing fires, since 0.10 was already behind and 0.20 is not reached.
  const std::vector<Case> cases = {
      {"0.095 + 0.01 reaches 10 cents", MediationType::Common, 0.095f, 0.01, {"iaa_10"}, 0.105f},
      {"0.05 + 1.00 passes six", MediationType::Common, 0.05f, 1.0,
       {"iaa_10", "iaa_20", "iaa_30", "iaa_50", "iaa_70", "iaa_100"}, 1.05f},
      {"0.12 + 0.05 passes none", MediationType::Common, 0.12f, 0.05, {}, 0.17f},
      {"a payment of 0 changes nothing", MediationType::Common, 0.095f, 0.0, {}, 0.095f},
      {"the second network counts apart", MediationType::Special, 0.095f, 0.01, {"iaa_topon_10"}, 0.105f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh engine and record, so neither totals nor fired thresholds carry over.
    ShutdownEngine();
    StartAds();
    LogEventManager::Reset();
    const bool topOn = c.mediation == MediationType::Special;
    if (topOn)
      Record().SetTopOnAdRevenueTotal(c.total);
    else
      Record().SetAdRevenueTotal(c.total);
    Pay(c.mediation, c.payment);
    std::vector<std::string> fired;
    for (const auto& name : Events("iaa_"))
      if (name != "iaa_revenue_topon") fired.push_back(name);
    EXPECT_EQ(fired, c.fired);
    EXPECT_FLOAT_EQ(topOn ? Record().TopOnAdRevenueTotal() : Record().AdRevenueTotal(), c.totalAfter);
    // This holds for the payment of 0 as well: it moves no total but is still reported.
    EXPECT_EQ(Events(topOn ? "iaa_revenue_topon" : "ad_revenue").size(), 1u) << "the revenue event is always sent";
    EXPECT_TRUE(Record().HasAfRevenue());
  }
}

TEST_F(AdEventHandlerTest, TheAnalyticsServiceGetsEachRevenueWithItsSixParameters) {
  StartAds();
  Sdk::AnalyticsService::Get().Reset();
  LogEventManager::Reset();
  Pay(MediationType::Special, 0.25, AdType::HalfInter);
  const auto& sent = Sdk::AnalyticsService::Get().Events();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Parameters.size(), 6u);
  ASSERT_TRUE(sent[0].Parameters.contains("value"));
  // Comparing with a Value built from a double also checks the stored type, so a revenue turned
  // into text would fail.
  EXPECT_EQ(sent[0].Parameters.at("value"), Value(0.25)) << "the revenue stays a number";
  const auto& queue = LogEventManager::Queue();
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back().Name, "iaa_revenue_topon");
  EXPECT_EQ(queue.back().Params.at("ad_type"), EventParam::AdTypeLabel(static_cast<int>(AdType::Interstitial)))
      << "a half-interstitial is reported as an interstitial";
}

// A revenue report of a network, through the ad manager and the handler, reaches the analytics
// service as one event with the six parameters; the revenue stays a number.
TEST_F(AdEventHandlerTest, AnAdsRevenueReportIsLoggedAsTheAnalyticsEvent) {
  StartAds();
  const std::string unit = UnitId(RvUnitType::Revive);
  // The revenue is tied to the revive unit before the ad is asked for, so the report that comes
  // with the showing carries 0.0125.
  Max().SetRevenue(unit, 0.0125);
  Sdk::AnalyticsService::Get().Reset();
  AskRevive();
  // One second more than the video's length lets the ad finish and its answer arrive.
  Run(Max().settings.RewardedSeconds + 1.0f);
  ASSERT_EQ(Answers(), std::vector<bool>{true});

  const auto& events = Sdk::AnalyticsService::Get().Events();
  ASSERT_EQ(events.size(), 1u) << "one event per revenue report, nothing else";
  const auto& event = events.front();
  EXPECT_EQ(event.Name, "ad_impression");
  const std::map<std::string, Value> expected{
      {"ad_platform", std::string("common_mediation")}, {"ad_source", std::string("max-sim")},
      {"ad_unit_name", unit},                           {"ad_format", std::string("REWARDED")},
      {"value", 0.0125},                                {"currency", std::string("USD")},
  };
  // The whole map is compared, so an extra parameter fails just like a missing or changed one.
  EXPECT_EQ(event.Parameters, expected);
}

TEST_F(AdEventHandlerTest, TheSecondNetworksReportIsLabelledAsItsOwnAndAZeroRevenueIsStillSent) {
  StartAds();
  Sdk::AnalyticsService::Get().Reset();
  // Raising the event directly skips the showing of an ad and allows values the first network's
  // simulation does not give here: another currency, another network and no revenue.
  AdManager::AdRevenuePaid.Raise(AdType::HalfInter, MediationType::Special, 0.0, "EUR", "topon-sim", "placement-7",
                                 "Interstitial");
  const auto& events = Sdk::AnalyticsService::Get().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.back().Parameters.at("ad_platform"), Value(std::string("special_mediation")));
  EXPECT_EQ(events.back().Parameters.at("value"), Value(0.0));
  EXPECT_EQ(events.back().Parameters.at("currency"), Value(std::string("EUR")));
}

// Every fifth display from the tenth on is announced, per network.
TEST_F(AdEventHandlerTest, DisplayCountsAnnounceMilestones) {
  struct Case {
    MediationType mediation;
    std::int32_t before;
    std::vector<std::string> announced;
  };
  // before is the count ahead of the display, so 9 becomes 10 and is announced, 14 becomes 15,
  // while 11 becomes 12 and stays silent. With no network neither counter moves, and 9 does not
  // reach 10.
  const std::vector<Case> cases = {
      {MediationType::Common, 8, {}},
      {MediationType::Common, 9, {"inter_sum_10"}},
      {MediationType::Common, 11, {}},
      {MediationType::Common, 14, {"inter_sum_15"}},
      {MediationType::Special, 19, {"inter_sum_topon_20"}},
      {MediationType::None, 9, {}},
  };
  StartAds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    LogEventManager::Reset();
    // Both counters start at the same value, so a display booked on the wrong network shows up in
    // the checks below. Overwriting them here also makes a restart between cases needless.
    Record().SetInterstitialCount(c.before);
    Record().SetTopOnInterstitialCount(c.before);
    Handler().OnInterstitialDisplayed(c.mediation);
    EXPECT_EQ(Events("inter_sum_"), c.announced);
    const std::int32_t common = c.mediation == MediationType::Common ? c.before + 1 : c.before;
    const std::int32_t special = c.mediation == MediationType::Special ? c.before + 1 : c.before;
    EXPECT_EQ(Record().InterstitialCount(), common);
    EXPECT_EQ(Record().TopOnInterstitialCount(), special);
  }
}

TEST_F(AdEventHandlerTest, AGrantedVideoIsCountedAndLoggedWithItsPlacement) {
  StartAds();
  // In a run the pass tasks are buffered on the run, where the dispatcher's effect can be read.
  GameChapterDataManager::NewBattle();
  LogEventManager::Reset();
  AskRevive();
  Run(Max().settings.RewardedSeconds + 1.0f);
  ASSERT_EQ(Answers(), std::vector<bool>{true});
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
  EXPECT_EQ(VideoTasks(), 1);
  // Events matches by prefix, so this also rules out a longer name that begins the same way.
  ASSERT_EQ(Events("show_ad_rv").size(), 1u);
  for (const auto& e : LogEventManager::Queue()) {
    if (e.Name != "show_ad_rv") continue;
    EXPECT_EQ(e.Params.at("placement"), std::to_string(static_cast<int>(RvLogType::Revive)));
  }

  // A grant without a network raises the pass task from 1 to 2 but leaves the record's video count
  // at 1.
  Handler().OnRewardGranted(RvLogType::Blessing, MediationType::None);
  EXPECT_EQ(VideoTasks(), 2) << "the task counts whatever the network";
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
}

TEST_F(AdEventHandlerTest, NoVideoShowsTheToast) {
  StartAds();
  std::vector<std::string> toasts;
  AdEventHandler::SetToastHook([&](const std::string& tag) { toasts.push_back(tag); });
  // With rewarded ads switched off there is no video to offer. The toast comes within the request
  // itself, as no time is run before the check.
  Ads().Settings().rewardedAdsEnabled = false;
  AskRevive();
  EXPECT_EQ(toasts, std::vector<std::string>{AdEventHandler::NoVideoToastTag});
}

// Coming back to the app after a long absence, late enough in the game.
TEST_F(AdEventHandlerTest, AReturnAfterMoreThan120SecondsBeyondChapter4ShowsAnAppOpenAd) {
  struct Case {
    double away;
    std::int64_t chapter;
    bool shown;
  };
  // The second case passes, and each of the others changes one input of it: 120 seconds is not yet
  // more than 120, and chapter 4 is not yet beyond 4.
  for (const Case c : {Case{120.0, 5, false}, Case{121.0, 5, true}, Case{121.0, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.away << " s in chapter " << c.chapter);
    // The restart clears the recorded calls; otherwise the ad shown in the second case would still
    // be counted in the third.
    ShutdownEngine();
    StartAds();
    Record().SetCurrentChapter(c.chapter);
    Engine::Application::SetPaused(true);
    // The time passes while the app is paused, so it counts as absence, and the resume below is
    // what asks for the ad.
    Advance(c.away);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Max().CountCalls("ShowAppOpenAd"), c.shown ? 1 : 0);
  }
}

}  // namespace
