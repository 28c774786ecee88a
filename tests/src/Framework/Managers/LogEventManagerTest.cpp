/*
 * Drives events and install attribution through the attribution service, whose failures and
 * callbacks the cases trigger themselves. Events logged before AppsFlyerManager::Init wait in a
 * bounded queue; Init starts the service and sends that queue, and later events go straight out.
 * In the other direction, conversion data and deep links reach the reward channel and the player's
 * record only on the next frame, so those cases call Step() before they read the result. The cases
 * on names, milestones and number texts need no started service.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Managers/EventName.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/RewardChannel.h"
#include "Framework/Managers/ServiceSettings.h"
#include "LifecycleFixture.h"

namespace {

class LogEventManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    // The profile has to be placed before a case calls Init, which gives the service the key kept
    // in the profile's app settings.
    PlaceProfile();
  }
  static Sdk::AttributionService& Service() { return Sdk::AttributionService::Get(); }
};

TEST_F(LogEventManagerTest, EventsWaitForTheAttributionStartThenTheLast100GoFirstInOrder) {
  for (int i = 0; i < 150; ++i) LogEventManager::LogEvent("e" + std::to_string(i));
  EXPECT_TRUE(Service().Events().empty());
  // With 150 events logged and room for 100, the oldest give way: e0 to e49 are gone, e50 to e149
  // remain.
  ASSERT_EQ(LogEventManager::Queue().size(), LogEventManager::QueueCapacity);

  AppsFlyerManager::Init();
  EXPECT_TRUE(AppsFlyerManager::IsInit);
  EXPECT_EQ(Service().DevKey(), Framework::ProfileManager::Instance()->GetAppSettings()->andDevKey);
  EXPECT_EQ(Service().AppId(), ServiceSettings::Get().AttributionAppId);
  EXPECT_FALSE(Service().AppId().empty());
  // Logged after the start, so it must come out behind the whole queue; 15 fills the name's
  // template.
  LogEventManager::LogEventFormat(EventName::InterSum, 15);

  const auto sent = SentEvents();
  // 100 queued events plus the one logged after Init, so index 99 is the last queued event and
  // index 100 the new one.
  ASSERT_EQ(sent.size(), 101u);
  EXPECT_EQ(sent.front(), "e50") << "the first 50 were dropped by the full queue";
  EXPECT_EQ(sent[99], "e149");
  EXPECT_EQ(sent.back(), "inter_sum_15");
  EXPECT_TRUE(LogEventManager::Queue().empty());

  AppsFlyerManager::Init();
  EXPECT_EQ(Service().StartCount(), 1) << "started once";
}

TEST_F(LogEventManagerTest, ParametersGoAsTextsAndAValueOfNoneAsThePlaceholder) {
  AppsFlyerManager::Init();
  LogEventManager::LogEvent(EventName::StageStart);
  LogEventManager::LogEventWithParams(EventName::HeroLevelUp, {{EventParam::HeroId, "4"}, {EventParam::Level, std::nullopt}});
  const auto& events = Service().Events();
  ASSERT_EQ(events.size(), 2u);
  // NameAlone tells an event sent without parameters from one sent with a parameter map.
  EXPECT_TRUE(events[0].NameAlone);
  EXPECT_FALSE(events[1].NameAlone);
  EXPECT_EQ(events[1].Parameters.at("hero_id"), "4");
  EXPECT_EQ(events[1].Parameters.at("level"), ServiceSettings::Get().EventValuePlaceholder);
}

TEST_F(LogEventManagerTest, AFailedSendIsLoggedAndDroppedNeverThrown) {
  // The two failing events take different paths: this one fails while Init sends the queue, "lost"
  // fails when it is sent directly.
  LogEventManager::LogEvent("queued");
  Service().SetFailing(true);
  AppsFlyerManager::Init();
  EXPECT_NO_THROW(LogEventManager::LogEvent("lost"));
  EXPECT_TRUE(Reported("queued"));
  EXPECT_TRUE(Reported("lost"));
  EXPECT_TRUE(LogEventManager::Queue().empty()) << "a failed queued event is not sent again";
  Service().SetFailing(false);
  LogEventManager::LogEvent("kept");
  // Once the service works again only the new event arrives; neither failed one is tried a second
  // time.
  EXPECT_EQ(SentEvents(), (std::vector<std::string>{"kept"}));
}

TEST_F(LogEventManagerTest, TheEventTables) {
  // Each occurrence of the placeholder is replaced, not just the first.
  EXPECT_EQ(LogEventManager::FormatName("c_{0}_{0}", 7), "c_7_7");
  EXPECT_EQ(EventParam::LevelMilestones().size(), 51u);
  EXPECT_EQ(EventParam::LevelMilestones().back(), 400);
  // 410 lies beyond the last listed milestone, 400, and still counts, while 401 does not: the rule
  // goes on past the end of the list.
  for (std::int64_t chapter : {1, 10, 15, 30, 40, 410}) EXPECT_TRUE(EventParam::IsLevelMilestone(chapter)) << chapter;
  for (std::int64_t chapter : {11, 16, 35, 401}) EXPECT_FALSE(EventParam::IsLevelMilestone(chapter)) << chapter;
  EXPECT_EQ(EventParam::AdTypeLabel(6), EventParam::AdTypeLabel(3)) << "a half-interstitial is labelled as an interstitial";
  EXPECT_EQ(EventParam::AdTypeLabel(0), "");
  EXPECT_EQ(EventParam::FormatDouble(0.1), "0.1");
  EXPECT_EQ(EventParam::FormatDouble(0.000123456), "0.000123456");
  EXPECT_EQ(EventParam::FormatDouble(12.5), "12.5");
  EXPECT_EQ(EventParam::FormatDouble(3), "3");
}

// Revenue values are printed in fixed notation to a double's precision, whatever their size.
TEST_F(LogEventManagerTest, RevenueTextsAreFixedNotation) {
  // 0.1 + 0.2 is stored as about 0.30000000000000004, so printing 17 significant digits would not
  // give "0.3". The 0.000001 row guards against exponent form, which default stream formatting
  // would choose for it.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0"},           {1.0, "1"},           {0.01, "0.01"},
      {0.0012345, "0.0012345"}, {12.5, "12.5"},   {0.000001, "0.000001"},
      {-0.25, "-0.25"},     {1234.5678, "1234.5678"}, {0.1 + 0.2, "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(EventParam::FormatDouble(value), text) << value;
}

// A decimal keeps its digits: every one of up to 28 places is printed, none made up.
TEST_F(LogEventManagerTest, DecimalRevenueTextsKeepEveryDigit) {
  // The value is units divided by ten to the power of scale: 12345 at scale 2 is 123.45.
  struct Case {
    std::int64_t units;
    std::int32_t scale;
    const char* text;
  };
  // Trailing zeros go, and the point with them when nothing is left behind it: 1200 at scale 3
  // gives "1.2", 100 at scale 2 gives "1". The smallest int64 has no positive counterpart in its
  // type, so its sign cannot be removed by plain negation; at scale 28 its 19 digits follow nine
  // zeros.
  const Case cases[] = {
      {0, 0, "0"},
      {0, 5, "0"},
      {12345, 2, "123.45"},
      {1200, 3, "1.2"},
      {100, 2, "1"},
      {-5, 1, "-0.5"},
      {-50, 2, "-0.5"},
      {5, 28, "0.0000000000000000000000000005"},
      {1234567890123456789, 18, "1.234567890123456789"},
      {std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::min(), 28, "-0.0000000009223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(EventParam::FormatDecimal(c.units, c.scale), c.text) << c.units << "e-" << c.scale;
  // A scale outside 0 to 28 is refused with an exception, not clamped.
  EXPECT_THROW(EventParam::FormatDecimal(1, -1), std::invalid_argument);
  EXPECT_THROW(EventParam::FormatDecimal(1, 29), std::invalid_argument);
}

// --- the install attribution the service reports ---

TEST_F(LogEventManagerTest, ConversionDataSetsTheMediaSourceSwitchAndTheChannelOnTheNextFrame) {
  AppsFlyerManager::Init();
  auto& record = PlayerManager::PlayerData();
  // Set to true first, so that the clearing after the frame can be seen.
  record.SetIsMediaSourceAdFree(true);
  const std::string& pid = GameConstants::RewardMatchPidSources().front();
  // The source has a blank on each side, so the match below also depends on trimming.
  Service().ReportConversionData(R"({"media_source":" )" + pid + R"( ","campaign":"c1","af_sub2":"","sub2":"s2"})");
  EXPECT_FALSE(RewardChannel::IsMatched()) << "nothing is applied before the frame";
  EXPECT_TRUE(record.IsMediaSourceAdFree());

  Step();
  EXPECT_FALSE(record.IsMediaSourceAdFree()) << "the ad-free list is empty, so the switch is cleared";
  EXPECT_TRUE(RewardChannel::IsMatched());
  EXPECT_EQ(RewardChannel::Source(), GameConstants::RewardMatchSource::Pid);
  EXPECT_EQ(RewardChannel::Campaign(), std::optional<std::string>("c1"));
  EXPECT_EQ(RewardChannel::SubParameter(), std::optional<std::string>("s2")) << "a blank first key falls back";
}

TEST_F(LogEventManagerTest, OnlyConversionDataWithTheMediaSourceKeyTouchesTheAdFreeSwitch) {
  AppsFlyerManager::Init();
  auto& record = PlayerManager::PlayerData();
  record.SetIsMediaSourceAdFree(true);
  // This data names its source under "pid" and not "media_source", so it must leave the switch
  // alone. The two reports after it arrive before the same Step().
  Service().ReportConversionData(R"({"pid":"other","campaign":"c"})");
  Service().ReportAppOpenAttribution(R"({"media_source":"x"})");
  Service().ReportConversionFailure("offline");
  Step();
  EXPECT_TRUE(record.IsMediaSourceAdFree());
  EXPECT_EQ(RewardChannel::MediaSource(), std::optional<std::string>("x")) << "app-open attribution still updates";
  EXPECT_EQ(Service().Log().size(), 1u);

  Service().ReportDeepLink({Sdk::AttributionService::DeepLinkStatus::Found, "y", "app://x"});
  Step();
  EXPECT_FALSE(record.IsMediaSourceAdFree()) << "a found deep link applies its source";
  EXPECT_EQ(RewardChannel::MediaSource(), std::optional<std::string>("y"));
  // Reset has to take the handler off the service again, so that a later deep link no longer calls
  // into the manager.
  AppsFlyerManager::Reset();
  EXPECT_FALSE(Service().HasDeepLinkHandler());
}

}  // namespace
