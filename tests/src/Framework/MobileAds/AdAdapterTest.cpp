/*
 * Drives both ad adapters against scripted networks on a game clock that moves only when a test
 * runs it, and checks the outcome through the calls those networks recorded. Where a load must
 * fail, the failure is scripted before the managers are placed, because the first load follows
 * from placing them. The tests that loop over cases shut the engine down at the top of the loop,
 * so each case gets newly started adapters. Expected times are sums of the earlier runs, so
 * changing one run shifts every later check in that test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"
#include "AdNetwork/MainThreadQueue.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/MobileAds/AppLovinAdManager.h"
#include "Framework/MobileAds/TopOnAdManager.h"

namespace {

class AdAdapterTest : public AdFixture {
 protected:
  // Both accessors dereference the component they look up, so they need the managers placed and
  // that adapter still on the ad manager's object.
  static AppLovinAdManager& First() { return *Ads().GetComponent<AppLovinAdManager>(); }
  static TopOnAdManager& Second() { return *Ads().GetComponent<TopOnAdManager>(); }
};

// The delay doubles with each attempt, counted from 1, and stays at 64 s from the sixth attempt
// on.
TEST_F(AdAdapterTest, FailedLoadsAreRetriedAfterAGrowingDelay) {
  const std::vector<float> delays = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_FLOAT_EQ(AdHelper::RetryDelaySeconds(int(i) + 1), delays[i]);

  // Three banner loads fail (0.5 s each); the retries come 2 s and 4 s after the failures.
  const std::string banner = AppLovinAdsSettings::Load().bannerId_android;
  for (int i = 0; i < 3; ++i) Max().ScriptLoad(banner, {0.5f, true, "no fill"});
  PlaceManagers(false);
  Run(0.2f);
  const auto creates = [] { return Max().CountCalls("CreateBanner"); };
  EXPECT_EQ(creates(), 1);
  Run(2.5f);  // failed at ~0.7 s, retried at ~2.7 s
  EXPECT_EQ(creates(), 2);
  // The clock now stands at about 6.9 s, just short of the second retry. A delay that stayed at 2
  // s would already have produced a third call at about 5.2 s.
  Run(4.2f);  // failed at ~3.2 s, retried at ~7.2 s
  EXPECT_EQ(creates(), 2);
  Run(0.5f);
  EXPECT_EQ(creates(), 3);
}

// A failed banner load of either network is asked again after the first delay (2 s), but not
// by an adapter that was removed from the ad manager's object in the meantime.
TEST_F(AdAdapterTest, AFailedBannerOfEitherNetworkIsRetriedOnlyWhileItsAdapterLives) {
  struct Case {
    const char* name;
    bool removeFirst;
    bool removeSecond;
  };
  for (const Case c : {Case{"both adapters live", false, false}, Case{"the first is removed", true, false},
                       Case{"the second is removed", false, true}}) {
    SCOPED_TRACE(c.name);
    ShutdownEngine();
    Max().Reset();
    TopOn().Reset();
    Sdk::MainThreadQueue::Clear();
    // Only one failure is scripted per network, so the single retry is the only further load that
    // a living adapter should make.
    Max().ScriptLoad(AppLovinAdsSettings::Load().bannerId_android, {0.5f, true, "no fill"});
    TopOn().ScriptLoad(GameConstants::TopOnBannerPlacement(), {0.5f, true, "no fill"});
    PlaceManagers(false);
    Run(1.0f);  // both failed at ~0.6 s
    const auto firstLoads = [] { return Max().CountCalls("CreateBanner"); };
    const auto secondLoads = [] { return TopOn().CountCalls("LoadBannerAd " + GameConstants::TopOnBannerPlacement()); };
    // Both first loads must be confirmed before an adapter is removed; otherwise a final count of
    // 1 would not prove that the retry was dropped.
    ASSERT_EQ(firstLoads(), 1);
    ASSERT_EQ(secondLoads(), 1);
    if (c.removeFirst) Engine::Object::Destroy(&First());
    if (c.removeSecond) Engine::Object::Destroy(&Second());
    // Ends at about 3.5 s, well past the retry due at about 2.6 s. From here on only the networks'
    // call logs are read, since a removed adapter can no longer be reached through its accessor.
    Run(2.5f);
    EXPECT_EQ(firstLoads(), c.removeFirst ? 1 : 2);
    EXPECT_EQ(secondLoads(), c.removeSecond ? 1 : 2);
  }
}

TEST_F(AdAdapterTest, TheFirstNetworkMapsItsUnitsAndPositions) {
  StartAds();
  const auto settings = AppLovinAdsSettings::Load();
  EXPECT_EQ(AppLovinAdManager::GetBannerPosition(9), Sdk::MaxSdk::BannerPosition::BottomCenter);
  EXPECT_EQ(AppLovinAdManager::GetBannerPosition(2), Sdk::MaxSdk::BannerPosition::TopLeft);
  // The last entry of the rewarded list is used, so a lookup that knew only the first unit would
  // fail here.
  EXPECT_EQ(First().AdTypeOfUnit(settings.rvUnitIdList_android.back().unitId), AdType::Rewarded);
  EXPECT_EQ(First().AdTypeOfUnit(settings.mrecId_android), AdType::Mrec);
  EXPECT_EQ(First().AdTypeOfUnit("unknown"), AdType::None);
  EXPECT_TRUE(First().IsRewardedUnitReady(static_cast<int>(RvUnitType::Revive)));
  EXPECT_FALSE(First().IsRewardedUnitReady(9)) << "the default unit is no substitute";
  EXPECT_EQ(Ads().GetHelper(MediationType::None), &First()) << "no mediation means the first network";
  // The two lookups are not inverses: no mediation leads to the first adapter, but no adapter
  // leads back to no mediation.
  EXPECT_EQ(Ads().MediationOf(nullptr), MediationType::None);
  EXPECT_EQ(Max().SdkKey(), settings.sdkKey_android);
  // The key reaches the network, yet it must not appear in the text of any recorded call.
  for (const auto& call : Max().Calls()) EXPECT_EQ(call.find(settings.sdkKey_android), std::string::npos);
}

// Where the floating banner goes on a screen, in pixels.
TEST_F(AdAdapterTest, TheFloatingBannerIsCentredInTheRoomUnderTheTopBand) {
  struct Case {
    int width, height;
    float density;
    bool fits;
    int x, y;
  };
  // The banner is 300 x 250 density-independent units. At density 2.75 it is 825 px wide, so x is
  // (1080 - 825) / 2 = 127 after truncation. At 3.0 it is 900 x 750 px, giving x 90 and y 1057. At
  // 4.5 it would be 1350 px wide on a 1080 px screen, so nothing is placed.
  const std::vector<Case> cases = {
      {1080, 2400, 2.75f, true, 127, 1328},
      {1080, 1920, 3.0f, true, 90, 1920 - (977 + 750) / 2},
      {1080, 1920, 4.5f, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.density);
    ShutdownEngine();
    // The screen is set between shutdown and start, so the new managers never see the previous
    // case's size.
    Sdk::DeviceScreen::WidthPixels = c.width;
    Sdk::DeviceScreen::HeightPixels = c.height;
    Sdk::DeviceScreen::Density = c.density;
    StartAds();
    EXPECT_EQ(Second().FloatFits(), c.fits);
    Ads().ShowFloatBanner(MediationType::Special);
    const std::string placement = GameConstants::TopOnFloatBannerPlacement();
    EXPECT_EQ(TopOn().CountCalls("ShowBannerInRect"), c.fits ? 1 : 0);
    if (!c.fits) continue;
    EXPECT_EQ(TopOn().RectOf(placement).X, c.x);
    EXPECT_EQ(TopOn().RectOf(placement).Y, c.y);
    Ads().HideFloatBanners();
    Ads().ShowFloatBanner(MediationType::Special);
    EXPECT_EQ(TopOn().CountCalls("ReShowBanner"), 1) << "a second show reuses the placed banner";
  }
  // The band takes 943 px at this width: 2400 - 1457 here, and likewise 1920 - 977 in the second
  // case above.
  EXPECT_EQ(TopOnAdManager::RoomBelowBand(1080, 2400), 1457);
}

TEST_F(AdAdapterTest, TheSecondNetworkShowsItsBannerOnlyOnceLoadedAndReportsRevenue) {
  PlaceManagers(false);
  Engine::Application::Step(0.1f);
  EXPECT_FALSE(Second().ShowBanner()) << "not loaded yet";
  // Hiding with no banner placed must be harmless and must not stop the later show.
  Ads().HideBanners();  // before any was placed
  std::vector<std::pair<AdType, MediationType>> revenue;
  AdManager::AdRevenuePaid.Add([&](AdType t, MediationType m, double, const std::string&, const std::string&,
                                   const std::string&, const std::string&) { revenue.emplace_back(t, m); });
  Run(3.0f);
  Ads().ShowBanner(MediationType::Special);
  Run(0.2f);
  EXPECT_EQ(TopOn().CountCalls("ShowBannerAtBottom"), 1);
  ASSERT_FALSE(revenue.empty());
  EXPECT_EQ(revenue.back(), std::make_pair(AdType::Banner, MediationType::Special));
  EXPECT_EQ(TopOn().AppKey(), GameConstants::TopOnAppKey());
  EXPECT_FALSE(Second().IsRewardedUnitReady(static_cast<int>(RvUnitType::Revive)));
}

}  // namespace
