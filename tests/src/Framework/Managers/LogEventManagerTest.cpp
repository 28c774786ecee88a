#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LifecycleFixture.h"

namespace {

class LogEventManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceProfile();
  }
};

TEST_F(LogEventManagerTest, EventsWaitForTheAttributionStartAndGoFirstInOrder) {
  LogEventManager::LogEvent("a");
  LogEventManager::LogEventWithParams("b", {{"k", "v"}});
  LogEventManager::LogEventFormat("c_{0}_{0}", 7);
  EXPECT_TRUE(Sdk::AttributionService::Get().Events().empty());
  EXPECT_EQ(LogEventManager::Queue().size(), 3u);

  AppsFlyerManager::Init();
  EXPECT_TRUE(AppsFlyerManager::IsInit);
  EXPECT_EQ(Sdk::AttributionService::Get().DevKey(), Framework::ProfileManager::Instance()->GetAppSettings()->andDevKey);
  LogEventManager::LogEvent("d");
  EXPECT_EQ(SentEvents(), (std::vector<std::string>{"a", "b", "c_7_7", "d"}));
  EXPECT_EQ(Sdk::AttributionService::Get().Events()[1].Parameters.at("k"), "v");
  EXPECT_TRUE(LogEventManager::Queue().empty());

  AppsFlyerManager::Init();
  EXPECT_EQ(Sdk::AttributionService::Get().StartCount(), 1) << "started once";
}

TEST_F(LogEventManagerTest, AFailedSendIsLoggedAndDroppedNotThrown) {
  AppsFlyerManager::Init();
  Sdk::AttributionService::Get().SetFailing(true);
  EXPECT_NO_THROW(LogEventManager::LogEvent("lost"));
  EXPECT_TRUE(Reported("lost"));
  Sdk::AttributionService::Get().SetFailing(false);
  LogEventManager::LogEvent("kept");
  EXPECT_EQ(SentEvents(), (std::vector<std::string>{"kept"}));
}

TEST_F(LogEventManagerTest, DeepLinksReachTheAttributionHandler) {
  AppsFlyerManager::Init();
  Sdk::AttributionService::Get().ReportDeepLink("app://chapter/3");
  EXPECT_EQ(AppsFlyerManager::LastDeepLink, "app://chapter/3");
  AppsFlyerManager::Reset();
  EXPECT_EQ(Sdk::AttributionService::Get().DeepLinkListenerCount(), 0u);
}

}  // namespace
