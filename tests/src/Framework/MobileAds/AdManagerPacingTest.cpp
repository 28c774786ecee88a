/*
 * Checks when the ad manager lets an ad through and when it holds one back: cooldowns, fallback to
 * the other network, ad-free players, screen height, the ads switch and stored consent. Requests
 * go in through the ad manager, and results are read from the networks' recorded calls and from
 * the manager's static events. Settings, preferences and screen size are put in place before the
 * ads start, because the start acts on them. Handlers are added again after an engine shutdown,
 * and the expected event counts hold only if those of the previous case are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdFixture.h"
#include "Framework/Common/BaseConstants.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DataUtils.h"

namespace {

class AdManagerPacingTest : public AdFixture {
 protected:
  static int InterstitialShows() { return Max().CountCalls("ShowInterstitial"); }
  // Shows a paced interstitial on the first network and closes it at once.
  void WatchInterstitial(bool force) {
    // With automatic finishing off, the ad stays open until Finish is called, so the moment of
    // closing is known exactly. The last run lets the close reach the manager and already uses up
    // 0.2 s of the cooldown, which callers must subtract.
    Max().settings.AutoFinish = false;
    Ads().ShowInterstitial(force, MediationType::Common, false);
    Run(0.2f);
    Max().Finish(AppLovinAdsSettings::Load().interstitialId_android, Sdk::ShowOutcome::WatchedToEnd);
    Run(0.2f);
  }
};

// The gap after the last paced interstitial closed, on the game clock.
TEST_F(AdManagerPacingTest, InterstitialsWaitTheirCooldownLongerAfterARecentPurchase) {
  struct Case {
    const char* name;
    float gap;
    bool recentPurchase;
    bool shown;
  };
  // The cases bracket the two limits: the normal cooldown ends between 119 s and 121 s, and the
  // one after a recent purchase between 121 s and 181 s.
  const std::vector<Case> cases = {
      {"119 s", 119.0f, false, false},
      {"121 s", 121.0f, false, true},
      {"121 s after a purchase 2 days ago", 121.0f, true, false},
      {"181 s after a purchase 2 days ago", 181.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShutdownEngine();
    StartAds();
    if (c.recentPurchase) Record().SetPrevPurchaseTime(Clock().UtcNow() - Engine::TimeSpan::FromDays(2));
    WatchInterstitial(false);
    ASSERT_EQ(InterstitialShows(), 1);
    // WatchInterstitial has already run 0.2 s since the close, so the 119 s case runs 118.8 s
    // more.
    Run(c.gap - 0.2f);
    Ads().ShowInterstitial(false, MediationType::Common, false);
    EXPECT_EQ(InterstitialShows(), c.shown ? 2 : 1);
  }
}

TEST_F(AdManagerPacingTest, AForcedInterstitialIgnoresTheCooldownAndDoesNotRestartIt) {
  StartAds();
  WatchInterstitial(false);
  Run(10.0f);
  WatchInterstitial(true);
  EXPECT_EQ(InterstitialShows(), 2) << "forced 10 s after a close";
  // Since the paced close, 0.2 s, 10 s and the forced ad's 0.4 s have passed, 10.6 s in all, so
  // this brings the clock to 121 s. The forced ad closed only 110.6 s ago; had it restarted the
  // cooldown, the next request would be refused.
  Run(121.0f - 10.6f);
  Ads().ShowInterstitial(false, MediationType::Common, false);
  EXPECT_EQ(InterstitialShows(), 3) << "the cooldown still counts from the paced one";
}

TEST_F(AdManagerPacingTest, AnInterstitialFallsBackToTheOtherNetworkOrIsUnavailable) {
  StartAds();
  std::vector<MediationType> showing;
  int unavailable = 0;
  AdManager::InterstitialShowing.Add([&](MediationType m) { showing.push_back(m); });
  AdManager::InterstitialUnavailable.Add([&](const std::string&) { ++unavailable; });
  // The second network has no interstitial placement in this build.
  Ads().ShowInterstitial(true, MediationType::Special, false);
  // Forcing lifts the cooldown but does not conjure up an ad: without fallback the request ends as
  // unavailable.
  EXPECT_EQ(unavailable, 1);
  Ads().ShowInterstitial(true, MediationType::Special, true);
  EXPECT_EQ(showing, std::vector<MediationType>{MediationType::Common});
  EXPECT_EQ(InterstitialShows(), 1);
}

TEST_F(AdManagerPacingTest, HalfInterstitialsKeepTheirGapAfterTheLastOneClosed) {
  StartAds();
  std::vector<MediationType> displayed;
  AdManager::InterstitialDisplayed.Add([&](MediationType m) { displayed.push_back(m); });
  const auto shows = [] { return TopOn().CountCalls("ShowAutoInterstitial"); };
  Ads().ShowHalfInterstitial(MediationType::Special);
  EXPECT_EQ(shows(), 1);
  // Automatic finishing is left on here, so the ad closes by itself and up to 0.5 s of the gap has
  // passed when this returns. The next check therefore falls at about 119.5 s and the last one at
  // about 121.5 s.
  Run(TopOn().settings.FullScreenSeconds + 0.5f);  // closes
  EXPECT_EQ(displayed, std::vector<MediationType>{MediationType::Special}) << "counts as an interstitial display";
  EXPECT_EQ(Record().TopOnInterstitialCount(), 1);
  Run(119.0f);
  Ads().ShowHalfInterstitial(MediationType::Special);
  EXPECT_EQ(shows(), 1) << "119 s after the close";
  Run(2.0f);
  Ads().ShowHalfInterstitial(MediationType::Special);
  EXPECT_EQ(shows(), 2);
}

TEST_F(AdManagerPacingTest, AnAdFreePlayerSeesNoAdButRewardedVideosAndHidesStillHide) {
  StartAds();
  Record().SetIsUserAdFreeForever(true);
  // Starting the ads already records calls such as loads, so both logs are emptied to make the
  // empty checks below meaningful.
  Max().ClearCalls();
  TopOn().ClearCalls();
  Ads().ShowBanner(MediationType::Common);
  Ads().ShowBanner(MediationType::Special);
  Ads().ShowMrec(10.0f, 0.0f, MediationType::Common);
  Ads().ShowMrecTopCenter(MediationType::Common);
  // Neither forcing nor fallback gets past the ad-free flag.
  Ads().ShowInterstitial(true, MediationType::Common, true);
  Ads().ShowHalfInterstitial(MediationType::Special);
  Ads().ShowAppOpen(MediationType::Common);
  Ads().ShowFloatBanner(MediationType::Special);
  EXPECT_TRUE(Max().Calls().empty());
  EXPECT_TRUE(TopOn().Calls().empty());
  EXPECT_EQ(Ads().LastBannerMediation(), MediationType::None);

  // Hides must pass the ad-free check, or an ad already on screen when the player becomes ad-free
  // could not be taken down.
  Ads().HideBanners();
  Ads().HideMrecs();
  EXPECT_EQ(Max().CountCalls("HideBanner"), 1);
  EXPECT_EQ(Max().CountCalls("HideMRec"), 1);
}

TEST_F(AdManagerPacingTest, ABannerAskedForBeforeItLoadedComesUpWhenItLoadsUnlessHiddenMeanwhile) {
  const std::string banner = AppLovinAdsSettings::Load().bannerId_android;
  for (bool hiddenMeanwhile : {false, true}) {
    SCOPED_TRACE(hiddenMeanwhile ? "hidden meanwhile" : "still wanted");
    ShutdownEngine();
    std::vector<MediationType> shown;
    AdManager::BannerShown.Add([&](MediationType m) { shown.push_back(m); });
    PlaceManagers(false);
    Ads().ShowBanner(MediationType::Common);
    EXPECT_TRUE(shown.empty()) << "nothing has loaded";
    // Hiding also cancels the remembered request; otherwise the banner would appear by itself once
    // its load finishes.
    if (hiddenMeanwhile) Ads().HideBanners();
    Run(3.0f);
    EXPECT_EQ(Max().IsOnScreen(banner), !hiddenMeanwhile);
    EXPECT_EQ(shown.size(), hiddenMeanwhile ? 0u : 1u);
  }
}

TEST_F(AdManagerPacingTest, TheTopCentreMrecNeedsATallEnoughScreen) {
  struct Case {
    int height;
    bool shown;
  };
  // Width and density are the same in both cases, so only the height decides; the limit lies
  // between 1900 and 2000 px.
  for (const Case c : {Case{2000, true}, Case{1900, false}}) {
    SCOPED_TRACE(c.height);
    ShutdownEngine();
    Sdk::DeviceScreen::WidthPixels = 1080;
    Sdk::DeviceScreen::HeightPixels = c.height;
    Sdk::DeviceScreen::Density = 3.0f;
    StartAds();
    Ads().ShowMrecTopCenter(MediationType::Common);
    EXPECT_EQ(Max().CountCalls("ShowMRec"), c.shown ? 1 : 0);
    if (c.shown) {
      // The position is passed in density-independent units, not pixels: the 900 px wide ad leaves
      // 90 px on the left, which is 30 units at density 3.
      EXPECT_FLOAT_EQ(Max().MRecPosition().first, (1080.0f - 900.0f) / 2.0f / 3.0f);
      EXPECT_EQ(Ads().LastMrecMediation(), MediationType::Common);
    }
  }
}

TEST_F(AdManagerPacingTest, WithAdsSwitchedOffNoNetworkStartsAndVideosAnswerFalse) {
  auto doc = BuildSettings::Document();
  doc["adSettings"]["adsEnabled"] = false;
  // The switch is changed before the ads start, so no adapter is ever handed out, not even for the
  // first network.
  ASSERT_TRUE(BuildSettings::LoadFromText(doc.dump()));
  int unavailable = 0;
  AdManager::RewardedUnavailable.Add([&](const std::string&) { ++unavailable; });
  StartAds();
  EXPECT_FALSE(Ads().MediationsStarted());
  EXPECT_EQ(Ads().GetHelper(MediationType::Common), nullptr);
  AskRevive();
  // The caller still gets its answer, and gets it without the clock moving, so code waiting on a
  // video is not left hanging.
  EXPECT_EQ(Answers(), std::vector<bool>{false});
  EXPECT_EQ(unavailable, 1);
  Ads().ShowBanner(MediationType::Common);
  Ads().ShowInterstitial(true, MediationType::Common, true);
  Ads().ShowAppOpen(MediationType::Common);
  EXPECT_TRUE(Max().Calls().empty());
}

// What is stored decides what the networks are told; a missing entry is never a yes.
TEST_F(AdManagerPacingTest, TheStoredConsentIsPassedToTheNetworks) {
  struct Case {
    const char* name;
    const char* selection;
    int verified;  // -1: never stored
    int allowed;
    Sdk::AdConsent told;
    bool storedAfter;
  };
  // A verified flag without an answer counts as a refusal, while nothing stored at all stays
  // unknown and is not written back. If consent is not required, it is granted and stored without
  // any prior entry.
  const std::vector<Case> cases = {
      {"nothing stored", "RequiredAll", -1, -1, Sdk::AdConsent::Unknown, false},
      {"given", "RequiredAll", 1, 1, Sdk::AdConsent::Granted, true},
      {"refused", "RequiredAll", 1, 0, Sdk::AdConsent::Denied, true},
      {"verified, answer missing", "RequiredAll", 1, -1, Sdk::AdConsent::Denied, true},
      {"not required, nothing stored", "NotRequired", -1, -1, Sdk::AdConsent::Granted, true},
  };
  // Declared outside the loop because the last case's handler still writes to it when consent is
  // changed after the loop.
  std::vector<std::pair<bool, bool>> changes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShutdownEngine();
    changes.clear();
    // A new empty store per case keeps the consent stored by one case from deciding the next.
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    auto doc = BuildSettings::Document();
    doc["adSettings"]["consentSelection"] = c.selection;
    ASSERT_TRUE(BuildSettings::LoadFromText(doc.dump()));
    // Negative values skip the write, so the key is truly absent rather than stored as false.
    if (c.verified >= 0) DataUtils::SetBool(BaseConstants::ConsentVerifiedKey, c.verified == 1);
    if (c.allowed >= 0) DataUtils::SetBool(BaseConstants::ConsentAllowedKey, c.allowed == 1);
    // Added before the start because the start itself reports the consent, exactly once, even when
    // it is unknown.
    AdManager::ConsentChanged.Add([&](bool v, bool a) { changes.emplace_back(v, a); });
    StartAds();
    EXPECT_TRUE(Ads().MediationsStarted());
    EXPECT_EQ(Max().Consent(), c.told);
    EXPECT_EQ(TopOn().Consent(), c.told);
    EXPECT_EQ(DataUtils::HasKey(BaseConstants::ConsentVerifiedKey), c.storedAfter);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, c.told != Sdk::AdConsent::Unknown);
    // Drops the edited selection, so the next case begins from unedited settings.
    BuildSettings::Reset();
  }

  // An answer given later is stored and reaches both running networks.
  Ads().SetConsent(false);
  EXPECT_EQ(changes.back(), std::make_pair(true, false));
  EXPECT_EQ(Max().Consent(), Sdk::AdConsent::Denied);
  EXPECT_EQ(TopOn().Consent(), Sdk::AdConsent::Denied);
  EXPECT_TRUE(DataUtils::GetBool(BaseConstants::ConsentVerifiedKey, false));
  EXPECT_EQ(Max().CountCalls("InitializeSdk"), 1) << "the networks start once";
}

}  // namespace
