#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/LogEventManager.h"

namespace {

class AdEventHandlerTest : public AdFixture {
 protected:
  static AdEventHandler& Handler() { return *AdEventHandler::Instance(); }
  // Names of the analytics events sent (or queued) so far that start with `prefix`.
  static std::vector<std::string> Events(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : LogEventManager::Queue())
      if (e.Name.compare(0, prefix.size(), prefix) == 0) names.push_back(e.Name);
    return names;
  }
  static void Pay(MediationType mediation, double revenue, AdType format = AdType::Interstitial) {
    Handler().OnAdRevenuePaid(format, mediation, revenue, "USD", "net", "unit", "INTER");
  }
};

// Each threshold fires on the payment that carries the total to it, once.
TEST_F(AdEventHandlerTest, RevenueThresholdsFireOnceWhenTheTotalPassesThem) {
  struct Case {
    const char* name;
    MediationType mediation;
    float total;
    double payment;
    std::vector<std::string> fired;
    float totalAfter;
  };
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
    EXPECT_EQ(Events(topOn ? "iaa_revenue_topon" : "ad_revenue").size(), 1u) << "the revenue event is always sent";
    EXPECT_TRUE(Record().HasAfRevenue());
  }
}

TEST_F(AdEventHandlerTest, TheAnalyticsServiceGetsEachRevenueWithItsSixParameters) {
  StartAds();
  std::vector<AdEventHandler::OrderedParameters> sent;
  AdEventHandler::SetAnalyticsRevenueHook(
      [&](const std::string&, const AdEventHandler::OrderedParameters& p) { sent.push_back(p); });
  LogEventManager::Reset();
  Pay(MediationType::Special, 0.25, AdType::HalfInter);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 6u);
  EXPECT_EQ(sent[0][4].first, "value");
  EXPECT_DOUBLE_EQ(std::get<double>(sent[0][4].second), 0.25);
  const auto& queue = LogEventManager::Queue();
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back().Name, "iaa_revenue_topon");
  EXPECT_EQ(queue.back().Params.at("ad_type"), EventParam::AdTypeLabel(static_cast<int>(AdType::Interstitial)))
      << "a half-interstitial is reported as an interstitial";
}

// Every fifth display from the tenth on is announced, per network.
TEST_F(AdEventHandlerTest, DisplayCountsAnnounceMilestones) {
  struct Case {
    MediationType mediation;
    std::int32_t before;
    std::vector<std::string> announced;
  };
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
  int tasks = 0;
  AdEventHandler::SetRewardVideoTaskHook([&] { ++tasks; });
  LogEventManager::Reset();
  AskRevive();
  Run(Max().settings.RewardedSeconds + 1.0f);
  ASSERT_EQ(Answers(), std::vector<bool>{true});
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
  EXPECT_EQ(tasks, 1);
  ASSERT_EQ(Events("show_ad_rv").size(), 1u);
  for (const auto& e : LogEventManager::Queue()) {
    if (e.Name != "show_ad_rv") continue;
    EXPECT_EQ(e.Params.at("placement"), std::to_string(static_cast<int>(RvLogType::Revive)));
  }

  Handler().OnRewardGranted(RvLogType::Blessing, MediationType::None);
  EXPECT_EQ(tasks, 2) << "the task counts whatever the network";
  EXPECT_EQ(Record().RewardedVideoCount(), 1);
}

TEST_F(AdEventHandlerTest, NoVideoShowsTheToast) {
  StartAds();
  std::vector<std::string> toasts;
  AdEventHandler::SetToastHook([&](const std::string& tag) { toasts.push_back(tag); });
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
  for (const Case c : {Case{120.0, 5, false}, Case{121.0, 5, true}, Case{121.0, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.away << " s in chapter " << c.chapter);
    ShutdownEngine();
    StartAds();
    Record().SetCurrentChapter(c.chapter);
    Engine::Application::SetPaused(true);
    Advance(c.away);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Max().CountCalls("ShowAppOpenAd"), c.shown ? 1 : 0);
  }
}

}  // namespace
