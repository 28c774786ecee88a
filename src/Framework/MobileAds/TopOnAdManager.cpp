/*
 * Drives the second network's SDK from the game's show and hide calls and passes its events back
 * to AdManager. Banners are requested and retried here, while interstitials are left to the SDK's
 * auto-loading. The SDK events carry a placement id, which AdTypeOfUnit turns into a format to
 * pick the state or the AdManager call concerned. The shown and hidden flags of the two banners
 * decide whether a show places the banner, brings it back or leaves it as it is.
 */
#include "Framework/MobileAds/TopOnAdManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "AdNetwork/DeviceScreen.h"
#include "AppLovinMax/MaxSdk.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/DebugUtils.h"

namespace {

Sdk::TopOnSdk& Network() { return Sdk::TopOnSdk::Get(); }


constexpr const char* kReadyFlag = "isReady";

// The size is 300x250 units scaled to pixels and cut to whole ones: a density of 2.625 gives 787 x
// 656.
int FloatWidth(float density) { return static_cast<int>(300.0f * density); }
int FloatHeight(float density) { return static_cast<int>(250.0f * density); }

}  // namespace

// The reference size lies sideways to the screen: its width goes with the screen's height. The
// test picks the smaller of the scales w / ReferenceHeight and h / ReferenceWidth, so the band
// grows with whichever side limits the layout, and the room is the height left under it.
int TopOnAdManager::RoomBelowBand(int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float band = h / w > GameConstants::ReferenceWidth / GameConstants::ReferenceHeight
                         ? GameConstants::BannerBandHeight * w / GameConstants::ReferenceHeight
                         : GameConstants::BannerBandHeight * h / GameConstants::ReferenceWidth;
  return static_cast<int>(h - band);
}

void TopOnAdManager::Initialize() {
  Network().SetDebugLog(false);
  Network().InitSdk(GameConstants::TopOnAppId(), GameConstants::TopOnAppKey());
  // Must come before RequestFloat, which sizes the floating banner by it and decides whether it
  // fits.
  density_ = Sdk::MaxSdk::Get().ScreenDensity();
  RequestBanner();
  RequestFloat();
  RegisterAutoInterstitials();
}

void TopOnAdManager::SetConsent(Sdk::AdConsent consent) { Network().SetConsent(consent); }

// Both banner formats share BannerClient and both interstitial formats share InterstitialClient,
// so the handlers have to tell them apart by placement id.
void TopOnAdManager::SubscribeCallbacks() {
  auto& sdk = Network();
  subscriptions_.Add(sdk.BannerClient.Loaded, Marshalled(this, &TopOnAdManager::OnBannerLoaded));
  subscriptions_.Add(sdk.BannerClient.LoadFailed, Marshalled(this, &TopOnAdManager::OnBannerLoadFailed));
  subscriptions_.Add(sdk.BannerClient.Hidden, Marshalled(this, &TopOnAdManager::OnBannerClosed));
  subscriptions_.Add(sdk.BannerClient.RevenuePaid, Marshalled(this, &TopOnAdManager::OnBannerImpression));
  subscriptions_.Add(sdk.InterstitialClient.Displayed, Marshalled(this, &TopOnAdManager::OnInterstitialShown));
  subscriptions_.Add(sdk.InterstitialClient.Hidden, Marshalled(this, &TopOnAdManager::OnInterstitialClosed));
}

AdType TopOnAdManager::AdTypeOfUnit(const std::string& placement) const {
  // Without this test an event with no id would match the first format whose placement is blank.
  if (placement.empty()) return AdType::None;
  if (placement == GameConstants::TopOnInterstitialPlacement()) return AdType::Interstitial;
  if (placement == GameConstants::TopOnBannerPlacement()) return AdType::Banner;
  if (placement == GameConstants::TopOnFloatBannerPlacement()) return AdType::FloatAd;
  if (placement == GameConstants::TopOnHalfInterstitialPlacement()) return AdType::HalfInter;
  return AdType::None;
}

// The status is JSON text. The flag counts as a boolean or as the string "true" or "True";
// anything else, such as 1 or "TRUE", is not ready. Text that does not parse is caught here, so a
// show call simply finds no ad.
bool TopOnAdManager::StatusReady(const std::string& status) {
  try {
    const auto doc = nlohmann::json::parse(status);
    if (!doc.is_object() || !doc.contains(kReadyFlag)) return false;
    const auto& flag = doc.at(kReadyFlag);
    if (flag.is_boolean()) return flag.get<bool>();
    return flag.is_string() && (flag.get<std::string>() == "true" || flag.get<std::string>() == "True");
  } catch (const std::exception&) {
    return false;
  }
}

// --- banners

void TopOnAdManager::RequestBanner() {
  const std::string& placement = GameConstants::TopOnBannerPlacement();
  if (placement.empty()) return;
  const int w = Sdk::DeviceScreen::WidthPixels;
  // Full screen width at 640:100, multiplied before dividing to keep the integer result exact to
  // the pixel: 1080 wide gives 108000 / 640 = 168 high.
  Network().LoadBannerAd(placement, {w, w * 100 / 640, true, w, true});
}

void TopOnAdManager::RequestFloat() {
  // Cleared first, so that a blank placement or a screen too small leaves ShowFloatBanner with
  // nothing to do.
  floatRoom_ = false;
  const std::string& placement = GameConstants::TopOnFloatBannerPlacement();
  if (placement.empty()) return;
  const int w = FloatWidth(density_), h = FloatHeight(density_);
  // The ad must fit the width and the room under the band; at density 3 that takes 900 x 750
  // pixels. Otherwise it is not even requested.
  floatRoom_ = Sdk::DeviceScreen::WidthPixels >= w &&
               RoomBelowBand(Sdk::DeviceScreen::WidthPixels, Sdk::DeviceScreen::HeightPixels) >= h;
  if (!floatRoom_) return;
  Network().LoadBannerAd(placement, {w, h, true, w, true});
}

// The first show places the banner, a show after a hide brings it back, and one while it is
// already up only answers true. When the ad is not ready both flags stay as they were, so a later
// try takes the same branch.
bool TopOnAdManager::ShowBanner() {
  const std::string& placement = GameConstants::TopOnBannerPlacement();
  if (placement.empty() || !StatusReady(Network().CheckAdStatus(placement))) return false;
  if (bannerHidden_)
    Network().ReShowBanner(placement);
  else if (!bannerShownOnce_)
    Network().ShowBannerAtBottom(placement);
  bannerShownOnce_ = true;
  bannerHidden_ = false;
  return true;
}

// One never placed stays never shown, so that its first show still places it.
void TopOnAdManager::HideBanner() {
  if (!bannerShownOnce_) return;
  Network().HideBanner(GameConstants::TopOnBannerPlacement());
  bannerHidden_ = true;
}

void TopOnAdManager::ShowFloatBanner() {
  const std::string& placement = GameConstants::TopOnFloatBannerPlacement();
  if (!floatRoom_ || placement.empty() || !StatusReady(Network().CheckAdStatus(placement))) return;
  if (floatHidden_) {
    Network().ReShowBanner(placement);
  } else if (!floatShownOnce_) {
    const int width = Sdk::DeviceScreen::WidthPixels, height = Sdk::DeviceScreen::HeightPixels;
    const int w = FloatWidth(density_), h = FloatHeight(density_);
    const int room = RoomBelowBand(width, height);
    // Centres the ad in the bottom `room` pixels. On a 1080 x 2400 screen with a room of 2200, a
    // 900 x 750 ad gets x = 90 and y = 2400 - 1475 = 925, which leaves 725 pixels both above and
    // below it.
    Network().ShowBannerInRect(placement, {(width - w) / 2, height - (room + h) / 2, w, h});
  }
  floatShownOnce_ = true;
  floatHidden_ = false;
}

void TopOnAdManager::HideFloatBanner() {
  // A hide before the first show is dropped: with floatHidden_ set, that first show would go to
  // ReShowBanner and the rectangle would never be given.
  if (!floatShownOnce_) return;
  Network().HideBanner(GameConstants::TopOnFloatBannerPlacement());
  floatHidden_ = true;
}

// --- interstitials

void TopOnAdManager::RegisterAutoInterstitials() {
  std::vector<std::string> placements;
  // Blank placements are left out, and with none left the SDK is not asked to auto-load anything.
  for (const std::string* p : {&GameConstants::TopOnInterstitialPlacement(), &GameConstants::TopOnHalfInterstitialPlacement()})
    if (!p->empty()) placements.push_back(*p);
  if (!placements.empty()) Network().AddAutoLoadInterstitialPlacements(placements);
}

bool TopOnAdManager::IsInterstitialReady() {
  const std::string& placement = GameConstants::TopOnInterstitialPlacement();
  return !placement.empty() && Network().AutoLoadInterstitialReady(placement);
}

void TopOnAdManager::ShowInterstitial() {
  // Readiness is tested again at the show, so a call with no ad loaded does nothing.
  if (IsInterstitialReady()) Network().ShowAutoInterstitial(GameConstants::TopOnInterstitialPlacement());
}

void TopOnAdManager::ShowHalfInterstitial() {
  const std::string& placement = GameConstants::TopOnHalfInterstitialPlacement();
  if (!placement.empty() && Network().AutoLoadInterstitialReady(placement)) Network().ShowAutoInterstitial(placement);
}

// --- formats this network does not offer

bool TopOnAdManager::IsRewardedReady() {
  DebugUtils::Log("TopOnAdManager: no rewarded video on this network");
  return false;
}
void TopOnAdManager::ShowRewarded() { DebugUtils::Log("TopOnAdManager: no rewarded video on this network"); }
bool TopOnAdManager::IsRewardedUnitReady(int) {
  DebugUtils::Log("TopOnAdManager: no rewarded video on this network");
  return false;
}
void TopOnAdManager::ShowRewardedUnit(int) { DebugUtils::Log("TopOnAdManager: no rewarded video on this network"); }
bool TopOnAdManager::IsAppOpenReady() {
  DebugUtils::Log("TopOnAdManager: no app-open ad on this network");
  return false;
}
void TopOnAdManager::ShowAppOpen() { DebugUtils::Log("TopOnAdManager: no app-open ad on this network"); }
void TopOnAdManager::ShowMrec(float, float) { DebugUtils::Log("TopOnAdManager: no MREC on this network"); }
void TopOnAdManager::HideMrec() {}

// --- SDK events (on the main thread, see Marshalled)

void TopOnAdManager::OnBannerLoaded(const Sdk::AdInfo& info) {
  const AdType type = AdTypeOfUnit(info.AdUnitId);
  // A load ends the run of failures of its own format only, so the next failure counts from zero
  // again.
  if (type == AdType::FloatAd) floatRetries_ = 0;
  if (type == AdType::Banner) bannerRetries_ = 0;
}

void TopOnAdManager::OnBannerLoadFailed(const std::string& placement, const std::string& error) {
  const AdType type = AdTypeOfUnit(placement);
  DebugUtils::Log("TopOnAdManager: banner load failed: " + error);
  // Each banner has its own counter, so failures of one do not lengthen the other's delay. A
  // placement of neither format is logged but not retried.
  if (type == AdType::FloatAd) RetryLater(floatRetries_, [this] { RequestFloat(); });
  if (type == AdType::Banner) RetryLater(bannerRetries_, [this] { RequestBanner(); });
}

// A close reported by the SDK sets the same state as a hide from the game, so the next show brings
// the banner back instead of placing it again.
void TopOnAdManager::OnBannerClosed(const Sdk::AdInfo& info) {
  const AdType type = AdTypeOfUnit(info.AdUnitId);
  if (type == AdType::FloatAd) HideFloatBanner();
  if (type == AdType::Banner) HideBanner();
}

void TopOnAdManager::OnBannerImpression(const Sdk::AdInfo& info) { ReportRevenue(info); }

void TopOnAdManager::OnInterstitialShown(const Sdk::AdInfo& info) {
  AdManager* ads = AdManager::ExistingInstance();
  if (!ads) return;
  ads->OnInterstitialDisplayed(this);
  // An interstitial that carries no revenue is not reported, whereas banner impressions are passed
  // on whatever their amount.
  if (info.Revenue > 0.0) ReportRevenue(info);
}

void TopOnAdManager::OnInterstitialClosed(const Sdk::AdInfo& info) {
  AdManager* ads = AdManager::ExistingInstance();
  if (!ads) return;
  const AdType type = AdTypeOfUnit(info.AdUnitId);
  // The display event above is the same for both formats, but the close is split, as AdManager has
  // a separate call for the half-interstitial.
  if (type == AdType::HalfInter) ads->OnHalfInterstitialHidden();
  if (type == AdType::Interstitial) ads->OnInterstitialHidden();
}

void TopOnAdManager::ReportRevenue(const Sdk::AdInfo& info) {
  if (AdManager* ads = AdManager::ExistingInstance())
    ads->ReportAdRevenue(this, AdTypeOfUnit(info.AdUnitId), info.Revenue, info.Currency, info.NetworkName,
                         info.AdUnitId, info.AdFormat);
}
