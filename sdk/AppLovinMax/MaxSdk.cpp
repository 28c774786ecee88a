/*
 * Maps the calls of one ad network's interface onto the shared simulation. Each ad format has its
 * own AdEvents, and the load calls pair a unit id with those events, a kind and a format text;
 * showing, hiding and readiness then need only the id. Commands are recorded before they act, so a
 * call that changes nothing still appears in Calls, while queries leave no record.
 */
#include "AppLovinMax/MaxSdk.h"

#include "AdNetwork/DeviceScreen.h"

namespace Sdk {
MaxSdk& MaxSdk::Get() {
  static MaxSdk sdk;
  return sdk;
}

// Besides the handlers, this restores the key and positions, the state the shared Reset cannot
// reach.
void MaxSdk::ClearClients() {
  for (AdEvents* events : {&Banner, &Mrec, &Interstitial, &Rewarded, &AppOpen}) events->Clear();
  SdkInitialized.Clear();
  sdkKey_.clear();
  bannerPosition_ = BannerPosition::BottomCenter;
  mrecPosition_ = {0.0f, 0.0f};
}

// The key itself is not recorded: it is an account secret.
void MaxSdk::SetSdkKey(const std::string& key) {
  sdkKey_ = key;
  Record("SetSdkKey");
}

void MaxSdk::SetConsent(AdConsent consent) {
  SetConsentState(consent);
  Record(std::string("SetConsent ") + ConsentName(consent));
}

void MaxSdk::InitializeSdk() {
  Record("InitializeSdk");
  // A repeated call is recorded but announces nothing; after Reset the next call announces again.
  if (IsInitialized()) return;
  MarkInitialized([this] { SdkInitialized.Raise(); });
}

float MaxSdk::ScreenDensity() const { return DeviceScreen::Density; }

void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Record("CreateBanner " + adUnitId);
  bannerPosition_ = position;
  Load(adUnitId, Banner, UnitKind::Banner, "BANNER");
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) {
  Record("SetBannerBackgroundColor " + adUnitId + " " + color);
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner " + adUnitId);
  Show(adUnitId);
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
  Record("HideBanner " + adUnitId);
  Hide(adUnitId);
}

// One position serves all banners: the id is ignored and the latest CreateBanner decides.
MaxSdk::BannerPosition MaxSdk::BannerPositionOf(const std::string&) const { return bannerPosition_; }

void MaxSdk::CreateMRec(const std::string& adUnitId) {
  Record("CreateMRec " + adUnitId);
  // Uses the Banner kind, so it shows, hides and earns its impression as a banner does, but
  // reports through Mrec's events.
  Load(adUnitId, Mrec, UnitKind::Banner, "MREC");
}

void MaxSdk::ShowMRec(const std::string& adUnitId) {
  Record("ShowMRec " + adUnitId);
  Show(adUnitId);
}

void MaxSdk::UpdateMRecPosition(const std::string& adUnitId, float x, float y) {
  Record("UpdateMRecPosition " + adUnitId);
  mrecPosition_ = {x, y};
}

void MaxSdk::HideMRec(const std::string& adUnitId) {
  Record("HideMRec " + adUnitId);
  Hide(adUnitId);
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
  Record("LoadInterstitial " + adUnitId);
  Load(adUnitId, Interstitial, UnitKind::FullScreen, "INTER");
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId); }

void MaxSdk::ShowInterstitial(const std::string& adUnitId) {
  Record("ShowInterstitial " + adUnitId);
  Show(adUnitId);
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  Record("LoadRewardedAd " + adUnitId);
  // The Rewarded kind selects the longer default play time and makes a show watched to the end
  // report a reward before Hidden.
  Load(adUnitId, Rewarded, UnitKind::Rewarded, "REWARDED");
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }

void MaxSdk::ShowRewardedAd(const std::string& adUnitId) {
  Record("ShowRewardedAd " + adUnitId);
  Show(adUnitId);
}

void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
  Record("LoadAppOpenAd " + adUnitId);
  // Behaves as an interstitial does, with the same play time and no reward; only the events and
  // the format text differ.
  Load(adUnitId, AppOpen, UnitKind::FullScreen, "APP_OPEN");
}

bool MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }

void MaxSdk::ShowAppOpenAd(const std::string& adUnitId) {
  Record("ShowAppOpenAd " + adUnitId);
  Show(adUnitId);
}

}  // namespace Sdk
