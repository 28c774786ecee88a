/*
 * Records each request as a line of text, then hands the work to the shared network base, which
 * loads, shows and hides by placement name. Banner loads report to one client and auto-loaded
 * interstitials to the other. Only what the base is not given stays here: the app id and key, and
 * the last extras and rectangle per placement.
 */
#include "TopOn/TopOnSdk.h"

namespace Sdk {

TopOnSdk& TopOnSdk::Get() {
  static TopOnSdk sdk;
  return sdk;
}

// Besides the clients this drops the app id, key, extras and rectangles, so the lookups below fall
// back to their defaults.
void TopOnSdk::ClearClients() {
  BannerClient.Clear();
  InterstitialClient.Clear();
  appId_.clear();
  appKey_.clear();
  extras_.clear();
  rects_.clear();
}

void TopOnSdk::SetDebugLog(bool on) { Record(on ? "SetDebugLog on" : "SetDebugLog off"); }

// The app key is an account secret: kept for tests to compare, never recorded as text.
void TopOnSdk::InitSdk(const std::string& appId, const std::string& appKey) {
  Record("InitSdk");
  appId_ = appId;
  appKey_ = appKey;
  // A repeated call still replaces the id and key above, but marks the network initialised only
  // once.
  if (!IsInitialized()) MarkInitialized([] {});
}

void TopOnSdk::SetConsent(AdConsent consent) {
  SetConsentState(consent);
  Record(std::string("SetConsent ") + ConsentName(consent));
}

void TopOnSdk::LoadBannerAd(const std::string& placement, const BannerExtras& extras) {
  Record("LoadBannerAd " + placement);
  // Stored before the load starts, so ExtrasOf already answers for this request; a later load of
  // the placement overwrites it.
  extras_[placement] = extras;
  Load(placement, BannerClient, UnitKind::Banner, "Banner");
}

const TopOnSdk::BannerExtras& TopOnSdk::ExtrasOf(const std::string& placement) const {
  // Static because a reference is returned: an unknown placement gets this default object, which
  // outlives the call.
  static const BannerExtras none;
  auto it = extras_.find(placement);
  return it != extras_.end() ? it->second : none;
}

std::string TopOnSdk::CheckAdStatus(const std::string& placement) const {
  // A ready placement gives {"isReady":true,"adInfo":{}}; adInfo is empty either way.
  return std::string("{\"isReady\":") + (IsReady(placement) ? "true" : "false") + ",\"adInfo\":{}}";
}

// Leaves rects_ alone, so RectOf still returns the rectangle of an earlier ShowBannerInRect.
void TopOnSdk::ShowBannerAtBottom(const std::string& placement) {
  Record("ShowBannerAtBottom " + placement);
  Show(placement);
}

void TopOnSdk::ShowBannerInRect(const std::string& placement, const Rect& rect) {
  Record("ShowBannerInRect " + placement);
  rects_[placement] = rect;
  Show(placement);
}

void TopOnSdk::ReShowBanner(const std::string& placement) {
  Record("ReShowBanner " + placement);
  Show(placement);
}

void TopOnSdk::HideBanner(const std::string& placement) {
  Record("HideBanner " + placement);
  Hide(placement);
}

const TopOnSdk::Rect& TopOnSdk::RectOf(const std::string& placement) const {
  static const Rect none;
  auto it = rects_.find(placement);
  return it != rects_.end() ? it->second : none;
}

void TopOnSdk::AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placements) {
  for (const auto& placement : placements) {
    Record("AddAutoLoadInterstitial " + placement);
    KeepLoaded(placement, InterstitialClient, UnitKind::FullScreen, "Interstitial");
  }
}

bool TopOnSdk::AutoLoadInterstitialReady(const std::string& placement) const { return IsReady(placement); }

void TopOnSdk::ShowAutoInterstitial(const std::string& placement) {
  Record("ShowAutoInterstitial " + placement);
  Show(placement);
}

}  // namespace Sdk
