/*
 * Checks the analytics event that follows an ad revenue report, with AdRevenueAnalytics installed
 * and without it. Where it is used, Install comes before StartAds, and the service is reset after
 * both, so that only the report under test is counted. One report comes from a simulated revive
 * video, another is raised directly on the ad manager's event.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "AdFixture.h"
#include "Analytics/AnalyticsService.h"
#include "Main/AdRevenueAnalytics.h"

namespace {

using Value = Sdk::AnalyticsService::Value;

class AdRevenueAnalyticsTest : public AdFixture {
 protected:
  // Gives null when nothing was logged. The pointer leads into the service's own list, so read it
  // before the service is reset or logs more.
  static const Sdk::AnalyticsService::LoggedEvent* LastEvent() {
    const auto& events = Sdk::AnalyticsService::Get().Events();
    return events.empty() ? nullptr : &events.back();
  }
};

// A revenue report of a network, through the ad manager and the handler, reaches the analytics
// service as one event with the six parameters; the revenue stays a number.
TEST_F(AdRevenueAnalyticsTest, AnAdsRevenueReportIsLoggedAsTheAnalyticsEvent) {
  AdRevenueAnalytics::Install();
  StartAds();
  const std::string unit = UnitId(RvUnitType::Revive);
  Max().SetRevenue(unit, 0.0125);
  Sdk::AnalyticsService::Get().Reset();
  AskRevive();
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
  EXPECT_EQ(event.Parameters, expected);
}

TEST_F(AdRevenueAnalyticsTest, TheSecondNetworksReportIsLabelledAsItsOwnAndAZeroRevenueIsStillSent) {
  AdRevenueAnalytics::Install();
  StartAds();
  Sdk::AnalyticsService::Get().Reset();
  AdManager::AdRevenuePaid.Raise(AdType::HalfInter, MediationType::Special, 0.0, "EUR", "topon-sim", "placement-7",
                                 "Interstitial");
  const auto* event = LastEvent();
  // Stops the test here if no event came, since the lines below read through the pointer.
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->Parameters.at("ad_platform"), Value(std::string("special_mediation")));
  EXPECT_EQ(event->Parameters.at("value"), Value(0.0));
  EXPECT_EQ(event->Parameters.at("currency"), Value(std::string("EUR")));
}

TEST_F(AdRevenueAnalyticsTest, WithoutTheJoinNothingReachesTheAnalyticsService) {
  StartAds();
  // The same revive as in the first test, but Install is not called, and the expected event list
  // is empty.
  AskRevive();
  Run(Max().settings.RewardedSeconds + 1.0f);
  EXPECT_TRUE(Sdk::AnalyticsService::Get().Events().empty());
}

}  // namespace
