/*
 * Drives the AppLovin MAX SDK for AdManager: shows, hides and loads the ad formats and passes the
 * SDK's events on. Initialize reads the unit ids and starts the SDK, whose ready event leads to
 * OnSdkReady and the first request of every format. After that the formats keep themselves
 * supplied: a failed load goes through RetryLater, and a full-screen ad that has closed is
 * requested again. A format whose unit id is empty is skipped. Reports reach AdManager only while
 * one exists, but loading goes on without it.
 */
#include "Framework/MobileAds/AppLovinAdManager.h"

#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/DebugUtils.h"

namespace {

Sdk::MaxSdk& Network() { return Sdk::MaxSdk::Get(); }


}  // namespace

// The unit ids must be in place before the SDK starts, because the requests that follow its ready
// event read them. Until initializeCalled_ is set, OnSdkReady ignores that event.
void AppLovinAdManager::Initialize() {
  settings_ = AppLovinAdsSettings::Load();
  bannerId_ = settings_.bannerId_android;
  mrecId_ = settings_.mrecId_android;
  interstitialId_ = settings_.interstitialId_android;
  rewardedId_ = settings_.rewardedId_android;
  appOpenId_ = settings_.appOpenId_android;
  rvUnits_ = settings_.rvUnitIdList_android;
  Network().SetSdkKey(settings_.sdkKey_android);
  Network().InitializeSdk();
  initializeCalled_ = true;
}

// AdManager calls this before it initializes the adapter and again whenever an answer is stored,
// so it must not depend on anything Initialize loads.
void AppLovinAdManager::SetConsent(Sdk::AdConsent consent) { Network().SetConsent(consent); }

void AppLovinAdManager::SubscribeCallbacks() {
  auto& sdk = Network();
  subscriptions_.Add(sdk.SdkInitialized, Marshalled(this, &AppLovinAdManager::OnSdkReady));
  subscriptions_.Add(sdk.Banner.Loaded, Marshalled(this, &AppLovinAdManager::OnBannerLoaded));
  subscriptions_.Add(sdk.Banner.LoadFailed, Marshalled(this, &AppLovinAdManager::OnBannerLoadFailed));
  subscriptions_.Add(sdk.Mrec.Loaded, Marshalled(this, &AppLovinAdManager::OnMrecLoaded));
  subscriptions_.Add(sdk.Mrec.LoadFailed, Marshalled(this, &AppLovinAdManager::OnMrecLoadFailed));
  subscriptions_.Add(sdk.Interstitial.Loaded, Marshalled(this, &AppLovinAdManager::OnInterstitialLoaded));
  subscriptions_.Add(sdk.Interstitial.LoadFailed, Marshalled(this, &AppLovinAdManager::OnInterstitialLoadFailed));
  subscriptions_.Add(sdk.Interstitial.DisplayFailed,
         Marshalled(this, &AppLovinAdManager::OnInterstitialDisplayFailed));
  subscriptions_.Add(sdk.Interstitial.Displayed, Marshalled(this, &AppLovinAdManager::OnInterstitialDisplayed));
  subscriptions_.Add(sdk.Interstitial.Hidden, Marshalled(this, &AppLovinAdManager::OnInterstitialHidden));
  subscriptions_.Add(sdk.Rewarded.Loaded, Marshalled(this, &AppLovinAdManager::OnRewardedLoaded));
  subscriptions_.Add(sdk.Rewarded.LoadFailed, Marshalled(this, &AppLovinAdManager::OnRewardedLoadFailed));
  subscriptions_.Add(sdk.Rewarded.DisplayFailed, Marshalled(this, &AppLovinAdManager::OnRewardedDisplayFailed));
  subscriptions_.Add(sdk.Rewarded.Displayed, Marshalled(this, &AppLovinAdManager::OnRewardedDisplayed));
  subscriptions_.Add(sdk.Rewarded.Clicked, Marshalled(this, &AppLovinAdManager::OnRewardedClicked));
  subscriptions_.Add(sdk.Rewarded.Hidden, Marshalled(this, &AppLovinAdManager::OnRewardedHidden));
  subscriptions_.Add(sdk.Rewarded.RewardReceived, Marshalled(this, &AppLovinAdManager::OnRewardReceived));
  subscriptions_.Add(sdk.AppOpen.Loaded, Marshalled(this, &AppLovinAdManager::OnAppOpenLoaded));
  subscriptions_.Add(sdk.AppOpen.LoadFailed, Marshalled(this, &AppLovinAdManager::OnAppOpenLoadFailed));
  subscriptions_.Add(sdk.AppOpen.Hidden, Marshalled(this, &AppLovinAdManager::OnAppOpenHidden));
  // One handler serves the revenue of all five formats; it tells them apart by the ad unit id in
  // the report.
  for (Sdk::AdEvents* client : {&sdk.Banner, &sdk.Mrec, &sdk.Interstitial, &sdk.Rewarded, &sdk.AppOpen})
    subscriptions_.Add(client->RevenuePaid, Marshalled(this, &AppLovinAdManager::OnRevenuePaid));
}

// Maps the number from the settings to an SDK position. 5 has no case of its own and gives
// BottomCenter, as does any number outside 0 to 6.
Sdk::MaxSdk::BannerPosition AppLovinAdManager::GetBannerPosition(int position) {
  using P = Sdk::MaxSdk::BannerPosition;
  switch (position) {
    case 0: return P::TopRight;
    case 1: return P::TopCenter;
    case 2: return P::TopLeft;
    case 3: return P::Centered;
    case 4: return P::BottomRight;
    case 6: return P::BottomLeft;
    default: return P::BottomCenter;
  }
}

// Finds the format behind a revenue report. The extra rewarded units count as Rewarded just like
// the main one, and an id that matches no configured unit gives None.
AdType AppLovinAdManager::AdTypeOfUnit(const std::string& id) const {
  if (id == bannerId_) return AdType::Banner;
  if (id == mrecId_) return AdType::Mrec;
  if (id == interstitialId_) return AdType::Interstitial;
  if (id == rewardedId_) return AdType::Rewarded;
  for (const auto& unit : rvUnits_)
    if (id == unit.unitId) return AdType::Rewarded;
  if (id == appOpenId_) return AdType::AppOpen;
  return AdType::None;
}

// With two entries of the same number the first wins. The pointer leads into rvUnits_, so it holds
// only as long as that list is unchanged.
const AppLovinAdsSettings::RvUnitId* AppLovinAdManager::FindUnit(int unit) const {
  for (const auto& u : rvUnits_)
    if (u.unit == unit) return &u;
  return nullptr;
}

// --- formats

bool AppLovinAdManager::ShowBanner() {
  if (bannerId_.empty()) return false;
  Network().ShowBanner(bannerId_);
  // The SDK is asked to show the banner even before one has loaded, but the result is then false
  // and AdManager does not raise BannerShown. OnBannerLoaded later leads back here through
  // RestoreBanner.
  return bannerLoaded_;
}

void AppLovinAdManager::HideBanner() {
  if (!bannerId_.empty()) Network().HideBanner(bannerId_);
}

bool AppLovinAdManager::IsInterstitialReady() {
  return !interstitialId_.empty() && Network().IsInterstitialReady(interstitialId_);
}

void AppLovinAdManager::ShowInterstitial() {
  if (IsInterstitialReady()) Network().ShowInterstitial(interstitialId_);
}

bool AppLovinAdManager::IsRewardedReady() { return !rewardedId_.empty() && Network().IsRewardedAdReady(rewardedId_); }

void AppLovinAdManager::ShowRewarded() {
  if (IsRewardedReady()) Network().ShowRewardedAd(rewardedId_);
}

bool AppLovinAdManager::IsRewardedUnitReady(int unit) {
  const auto* found = FindUnit(unit);
  return found && !found->unitId.empty() && Network().IsRewardedAdReady(found->unitId);
}

void AppLovinAdManager::ShowRewardedUnit(int unit) {
  // The ready check has already found the unit, so FindUnit cannot return null here.
  if (IsRewardedUnitReady(unit)) Network().ShowRewardedAd(FindUnit(unit)->unitId);
}

void AppLovinAdManager::ShowMrec(float x, float y) {
  if (mrecId_.empty()) return;
  Network().ShowMRec(mrecId_);
  Network().UpdateMRecPosition(mrecId_, x, y);
}

void AppLovinAdManager::HideMrec() {
  if (!mrecId_.empty()) Network().HideMRec(mrecId_);
}

bool AppLovinAdManager::IsAppOpenReady() { return !appOpenId_.empty() && Network().IsAppOpenAdReady(appOpenId_); }

// When no ad is ready this starts a load and shows nothing; the ad does not appear by itself once
// loaded.
void AppLovinAdManager::ShowAppOpen() {
  if (appOpenId_.empty()) return;
  if (Network().IsAppOpenAdReady(appOpenId_))
    Network().ShowAppOpenAd(appOpenId_);
  else
    Network().LoadAppOpenAd(appOpenId_);
}

void AppLovinAdManager::ShowFloatBanner() { DebugUtils::Log("AppLovinAdManager: no floating banner on this network"); }
void AppLovinAdManager::HideFloatBanner() {}
void AppLovinAdManager::ShowHalfInterstitial() {
  DebugUtils::Log("AppLovinAdManager: no half-interstitial on this network");
}

// --- requests

void AppLovinAdManager::RequestAllFormats() {
  RequestAppOpen();
  RequestBannerAds();
  RequestMrecAds();
  RequestInterstitial();
  RequestRewarded();
}

void AppLovinAdManager::RequestBannerAds() {
  if (bannerId_.empty()) return;
  Network().CreateBanner(bannerId_, GetBannerPosition(settings_.bannerAdPosition));
  Network().SetBannerBackgroundColor(bannerId_, settings_.bannerBGColor);
}

// The MREC is created without a position; ShowMrec sets it at each show.
void AppLovinAdManager::RequestMrecAds() {
  if (!mrecId_.empty()) Network().CreateMRec(mrecId_);
}

void AppLovinAdManager::RequestInterstitial() {
  if (!interstitialId_.empty()) Network().LoadInterstitial(interstitialId_);
}

// Loads the main unit and each extra one. The retry after a failed load and the reload after a
// video both come here, so they ask for all rewarded units, not just the one concerned.
void AppLovinAdManager::RequestRewarded() {
  if (!rewardedId_.empty()) Network().LoadRewardedAd(rewardedId_);
  for (const auto& unit : rvUnits_)
    if (!unit.unitId.empty()) Network().LoadRewardedAd(unit.unitId);
}

void AppLovinAdManager::RequestAppOpen() {
  if (!appOpenId_.empty()) Network().LoadAppOpenAd(appOpenId_);
}

// --- SDK events (on the main thread, see Marshalled)

void AppLovinAdManager::OnSdkReady() {
  // Only the first ready event after Initialize counts; a repeated one would create the banner and
  // MREC and request every other format again.
  if (!initializeCalled_ || sdkReadyHandled_) return;
  sdkReadyHandled_ = true;
  RequestAllFormats();
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnSdkInitialized();
}

void AppLovinAdManager::OnBannerLoaded(const Sdk::AdInfo&) {
  bannerRetries_ = 0;
  // Must be set before RestoreBanner, which calls ShowBanner on this adapter again and needs it to
  // return true for BannerShown to be raised.
  bannerLoaded_ = true;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->RestoreBanner();
}

void AppLovinAdManager::OnBannerLoadFailed(const std::string&, const std::string& error) {
  // The counter is handed to RetryLater and goes back to 0 with the next successful load. The
  // other formats follow the same pattern with a counter of their own.
  RetryLater(bannerRetries_, [this] { RequestBannerAds(); });
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnBannerLoadFailed(error);
}

void AppLovinAdManager::OnMrecLoaded(const Sdk::AdInfo&) {
  mrecRetries_ = 0;
  // Brings back the MREC the game last asked for at its remembered position, or hides it if none
  // is wanted.
  if (AdManager* ads = AdManager::ExistingInstance()) ads->RestoreMrec();
}

void AppLovinAdManager::OnMrecLoadFailed(const std::string&, const std::string& error) {
  RetryLater(mrecRetries_, [this] { RequestMrecAds(); });
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnMrecLoadFailed(error);
}

void AppLovinAdManager::OnInterstitialLoaded(const Sdk::AdInfo&) {
  interstitialRetries_ = 0;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnInterstitialLoaded();
}

void AppLovinAdManager::OnInterstitialLoadFailed(const std::string&, const std::string& error) {
  RetryLater(interstitialRetries_, [this] { RequestInterstitial(); });
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnInterstitialLoadFailed(error);
}

// The replacement is requested at once, without RetryLater. AdManager hears of it as a load
// failure, so the error is kept for the next InterstitialUnavailable, and no cooldown starts
// because nothing was hidden.
void AppLovinAdManager::OnInterstitialDisplayFailed(const Sdk::AdInfo&, const std::string& error) {
  RequestInterstitial();
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnInterstitialLoadFailed(error);
}

void AppLovinAdManager::OnInterstitialDisplayed(const Sdk::AdInfo&) {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnInterstitialDisplayed(this);
}

void AppLovinAdManager::OnInterstitialHidden(const Sdk::AdInfo&) {
  // The next ad starts loading as soon as this one closes, so it can be ready by the time the
  // cooldown is over.
  RequestInterstitial();
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnInterstitialHidden();
}

void AppLovinAdManager::OnRewardedLoaded(const Sdk::AdInfo&) {
  rewardedRetries_ = 0;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedLoaded();
}

void AppLovinAdManager::OnRewardedLoadFailed(const std::string&, const std::string& error) {
  // All rewarded units share this one counter, and a load of any of them resets it.
  RetryLater(rewardedRetries_, [this] { RequestRewarded(); });
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedLoadFailed(error);
}

void AppLovinAdManager::OnRewardedDisplayFailed(const Sdk::AdInfo& info, const std::string& error) {
  RequestRewarded();
  // The serial goes along so that AdManager can tell whether the failed video belongs to its open
  // request; the display, hidden and reward reports pass it for the same reason.
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedDisplayFailed(this, info.Serial, error);
}

void AppLovinAdManager::OnRewardedDisplayed(const Sdk::AdInfo& info) {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedDisplayed(this, info.Serial);
}

void AppLovinAdManager::OnRewardedClicked(const Sdk::AdInfo& info) {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedClicked(info.NetworkName);
}

void AppLovinAdManager::OnRewardedHidden(const Sdk::AdInfo& info) {
  // Reloading comes before the report, because the report can run the game's callback, which may
  // ask for another video straight away.
  RequestRewarded();
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardedHidden(this, info.Serial);
}

void AppLovinAdManager::OnRewardReceived(const Sdk::AdInfo& info) {
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnRewardGranted(this, info.Serial);
}

void AppLovinAdManager::OnAppOpenLoaded(const Sdk::AdInfo&) {
  appOpenRetries_ = 0;
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnAppOpenLoaded();
}

void AppLovinAdManager::OnAppOpenLoadFailed(const std::string&, const std::string& error) {
  RetryLater(appOpenRetries_, [this] { RequestAppOpen(); });
  if (AdManager* ads = AdManager::ExistingInstance()) ads->OnAppOpenLoadFailed(error);
}

// AdManager is not told of the close; the next app open ad is simply loaded.
void AppLovinAdManager::OnAppOpenHidden(const Sdk::AdInfo&) { RequestAppOpen(); }

// The currency is RevenueCurrency and not part of the SDK's report. The format goes out twice: as
// the AdType found from the unit id and as the SDK's own text.
void AppLovinAdManager::OnRevenuePaid(const Sdk::AdInfo& info) {
  if (AdManager* ads = AdManager::ExistingInstance())
    ads->ReportAdRevenue(this, AdTypeOfUnit(info.AdUnitId), info.Revenue, RevenueCurrency, info.NetworkName,
                         info.AdUnitId, info.AdFormat);
}
