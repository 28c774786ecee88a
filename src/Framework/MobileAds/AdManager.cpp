/*
 * Routes the game's ad requests to one of two network adapters and turns the adapters' reports
 * into static events. Awake loads the settings and settles consent before InitMediations creates
 * and starts the adapters; until then GetHelper finds none and nothing shows. Each request leaves
 * behind what later reports need: the last banner and MREC asked for, whether the interstitial was
 * forced, and the open rewarded request. The adapters report back through the On and Restore
 * methods, which use that state to bring a banner back, start a cooldown or answer a callback.
 */
#include "Framework/MobileAds/AdManager.h"

#include <exception>

#include "AdNetwork/DeviceScreen.h"
#include "AppLovinMax/MaxSdk.h"
#include "Framework/Common/BaseConstants.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/MobileAds/AppLovinAdManager.h"
#include "Framework/MobileAds/TopOnAdManager.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Runtime/Time.h"

namespace {

template <class T>
AdHelper* AdapterOn(Engine::GameObject* host) {
  T* adapter = host->GetComponent<T>();
  if (!adapter) adapter = host->AddComponent<T>();
  return adapter;
}

// A stored boolean entry; a missing one is not a yes.
bool StoredYes(const std::string& key) { return DataUtils::HasKey(key) && DataUtils::GetBool(key, false); }

}  // namespace

// The events are static, so their handlers outlive any AdManager instance; a new event needs its
// own line here.
void AdManager::ClearEvents() {
  SdkInitialized.Clear();
  AdRevenuePaid.Clear();
  BannerShown.Clear();
  BannerLoadFailed.Clear();
  MrecLoadFailed.Clear();
  InterstitialLoadFailed.Clear();
  InterstitialShowing.Clear();
  InterstitialDisplayed.Clear();
  InterstitialUnavailable.Clear();
  InterstitialHidden.Clear();
  RewardedLoadFailed.Clear();
  RewardedShowing.Clear();
  RewardedDisplayed.Clear();
  RewardedHidden.Clear();
  RewardedClicked.Clear();
  RewardGranted.Clear();
  RewardedUnavailable.Clear();
  AppOpenLoadFailed.Clear();
  ConsentChanged.Clear();
}

// --- start

void AdManager::Awake() {
  DontDestroyOnLoad(gameObject());
  halfInterstitialCooldown_ = BaseConstants::HalfInterstitialInterval;
  interstitialCooldown_ = BaseConstants::InterstitialInterval;
  purchaseCooldown_ = BaseConstants::RecentPurchaseInterstitialInterval;
  settings_ = AdSettings::Load();
  if (!settings_.adsEnabled) return;
  if (settings_.enableConsent) {
    InitConsent();
  } else {
    // Consent switched off counts as given, so NetworkConsent returns Granted. Nothing is stored
    // and ConsentChanged is not raised on this path.
    consentVerified_ = consentAllowed_ = true;
    InitMediations();
  }
}

void AdManager::InitConsent() {
  if (StoredYes(BaseConstants::ConsentVerifiedKey))
    ApplyConsent();
  else
    RequestConsent();
}

// Rebuilds both flags from storage. Allowed counts only together with verified: a stored yes for
// allowed without a verified entry gives false and false, and the networks hear Unknown. Adapters
// that already run get the new consent; otherwise this call goes on to start them.
void AdManager::ApplyConsent() {
  consentVerified_ = StoredYes(BaseConstants::ConsentVerifiedKey);
  consentAllowed_ = consentVerified_ && StoredYes(BaseConstants::ConsentAllowedKey);
  ConsentChanged.Raise(consentVerified_, consentAllowed_);
  if (mediationsStarted_) {
    for (auto& [type, adapter] : adapters_)
      if (AdHelper* live = adapter.Get()) live->SetConsent(NetworkConsent());
    return;
  }
  InitMediations();
}

void AdManager::RequestConsent() {
  // When no answer is required, a yes is stored as if the player had given it, so the next start
  // finds it verified and goes straight to ApplyConsent.
  if (!settings_.enableConsent || settings_.consentSelection == ConsentSelection::NotRequired) {
    SetConsent(true);
    return;
  }
  // No answer is stored and one is required: the networks start without personalisation and
  // learn the answer when SetConsent stores it.
  ApplyConsent();
}

void AdManager::SetConsent(bool allowed) {
  // Both entries must be written before ApplyConsent, which reads them back from storage and would
  // otherwise pass on the previous answer.
  DataUtils::SetBool(BaseConstants::ConsentVerifiedKey, true);
  DataUtils::SetBool(BaseConstants::ConsentAllowedKey, allowed);
  DataUtils::Flush();
  ApplyConsent();
}

Sdk::AdConsent AdManager::NetworkConsent() const {
  if (!consentVerified_) return Sdk::AdConsent::Unknown;
  return consentAllowed_ ? Sdk::AdConsent::Granted : Sdk::AdConsent::Denied;
}

// Registers and starts the adapters once. The order of the list matters: GetHelper falls back to
// the first live entry and PickReady tries the others in this order. Each adapter is told the
// consent before it initializes.
void AdManager::InitMediations() {
  if (mediationsStarted_) return;
  adapters_.clear();
  adapters_.emplace_back(MediationType::Common, AdapterOn<AppLovinAdManager>(gameObject()));
  adapters_.emplace_back(MediationType::Special, AdapterOn<TopOnAdManager>(gameObject()));
  for (auto& [type, adapter] : adapters_) {
    AdHelper* live = adapter.Get();
    if (!live) continue;
    live->SetConsent(NetworkConsent());
    live->RunInitialize();
  }
  mediationsStarted_ = true;
}

// --- helpers

AdHelper* AdManager::GetHelper(MediationType mediation) const {
  // The second loop ignores the mediation, so a request for None, or for a network whose adapter
  // is gone, still gets the first live adapter.
  for (const auto& [type, adapter] : adapters_)
    if (type == mediation && adapter.Get()) return adapter.Get();
  for (const auto& [type, adapter] : adapters_)
    if (AdHelper* live = adapter.Get()) return live;
  return nullptr;
}

MediationType AdManager::MediationOf(const AdHelper* adapter) const {
  for (const auto& [type, registered] : adapters_)
    if (adapter && registered.Get() == adapter) return type;
  return MediationType::None;
}

bool AdManager::IsAdFree() const {
  auto* profile = Framework::ProfileManager::ExistingInstance();
  return profile && profile->IsAdFree();
}

bool AdManager::HasRecentPurchase() const {
  auto* profile = Framework::ProfileManager::ExistingInstance();
  return profile && profile->HasRecentPurchase();
}

double AdManager::GameClock() const { return Engine::Time::time(); }

// --- banners, MRECs, floats

void AdManager::ShowBanner(MediationType mediation) {
  if (IsAdFree() || !settings_.adsEnabled || !settings_.bannerAdsEnabled) return;
  // Recorded before the adapter is asked, so a request made before any banner has loaded is not
  // lost: RestoreBanner repeats it on the load report.
  lastBannerMediation_ = mediation;
  AdHelper* adapter = GetHelper(mediation);
  if (adapter && adapter->ShowBanner()) BannerShown.Raise(mediation);
}

void AdManager::HideBanners() {
  if (!settings_.adsEnabled || !settings_.bannerAdsEnabled) return;
  for (auto& [type, adapter] : adapters_)
    if (AdHelper* live = adapter.Get()) live->HideBanner();
  // Must be reset, or the next banner load would show the banner again through RestoreBanner.
  lastBannerMediation_ = MediationType::None;
}

void AdManager::ShowMrec(float x, float y, MediationType mediation) {
  if (IsAdFree() || !settings_.adsEnabled || !settings_.mrecAdsEnabled) return;
  if (AdHelper* adapter = GetHelper(mediation)) adapter->ShowMrec(x, y);
  lastMrecMediation_ = mediation;
  lastMrecPosition_ = {x, y};
}

// Centres a 300 by 250 unit ad at the top edge, but only if more than 1200 pixels remain below it.
// The sizes are scaled to pixels, and x is divided by the density again for ShowMrec. With density
// 3 on 1080 by 2400 pixels, 2400 - 750 = 1650 passes and x is (1080 - 900) * 0.5 / 3 = 30.
void AdManager::ShowMrecTopCenter(MediationType mediation) {
  const float density = Sdk::MaxSdk::Get().ScreenDensity();
  const float width = static_cast<float>(Sdk::DeviceScreen::WidthPixels);
  const float height = static_cast<float>(Sdk::DeviceScreen::HeightPixels);
  if (height - 250.0f * density > 1200.0f) ShowMrec((width - 300.0f * density) * 0.5f / density, 0.0f, mediation);
}

void AdManager::HideMrecs() {
  if (!settings_.adsEnabled || !settings_.mrecAdsEnabled) return;
  for (auto& [type, adapter] : adapters_)
    if (AdHelper* live = adapter.Get()) live->HideMrec();
  lastMrecMediation_ = MediationType::None;
}

void AdManager::ShowFloatBanner(MediationType mediation) {
  if (IsAdFree()) return;
  if (AdHelper* adapter = GetHelper(mediation)) adapter->ShowFloatBanner();
}

void AdManager::HideFloatBanners() {
  for (auto& [type, adapter] : adapters_)
    if (AdHelper* live = adapter.Get()) live->HideFloatBanner();
}

void AdManager::RestoreBanner() {
  if (lastBannerMediation_ != MediationType::None)
    ShowBanner(lastBannerMediation_);
  else
    HideBanners();
}

void AdManager::RestoreMrec() {
  if (lastMrecMediation_ != MediationType::None)
    ShowMrec(lastMrecPosition_.first, lastMrecPosition_.second, lastMrecMediation_);
  else
    HideMrecs();
}

// `ready` must accept null, since GetHelper may find no adapter and a registered one may be gone.
// If Special is asked for and only Common is ready, the result is Common's adapter under Common
// with `fallback`, and empty without it.
AdManager::ReadyAdapter AdManager::PickReady(MediationType mediation, bool fallback,
                                             const std::function<bool(AdHelper*)>& ready) const {
  AdHelper* chosen = GetHelper(mediation);
  if (ready(chosen)) return {chosen, mediation};
  if (!fallback) return {};
  for (const auto& [type, adapter] : adapters_) {
    AdHelper* other = adapter.Get();
    if (other != chosen && ready(other)) return {other, type};
  }
  return {};
}

// --- interstitials

bool AdManager::IsInterstitialReady(AdHelper* adapter) const {
  return settings_.adsEnabled && settings_.interstitialAdsEnabled && adapter && adapter->IsInterstitialReady();
}

void AdManager::ShowInterstitial(bool force, MediationType mediation, bool fallback) {
  if (IsAdFree()) return;
  // The first interstitial never waits, as no close time is set. After a close at 100 with a
  // cooldown of 30, a request at 120 returns without any event and one at 130 goes on.
  if (!force && lastInterstitialClose_) {
    const float cooldown = HasRecentPurchase() ? purchaseCooldown_ : interstitialCooldown_;
    if (GameClock() - *lastInterstitialClose_ < cooldown) return;
  }
  lastInterstitialForced_ = force;
  const ReadyAdapter ready = PickReady(mediation, fallback, [this](AdHelper* a) { return IsInterstitialReady(a); });
  if (ready.adapter) {
    InterstitialShowing.Raise(ready.mediation);
    ready.adapter->ShowInterstitial();
    return;
  }
  InterstitialUnavailable.Raise(lastInterstitialError_);
}

void AdManager::SetInterstitialIntervals(float cooldown, float cooldownAfterPurchase) {
  interstitialCooldown_ = cooldown;
  purchaseCooldown_ = cooldownAfterPurchase;
}

void AdManager::OnInterstitialLoadFailed(const std::string& error) {
  lastInterstitialError_ = error;
  InterstitialLoadFailed.Raise(error);
}

void AdManager::OnInterstitialDisplayed(AdHelper* adapter) { InterstitialDisplayed.Raise(MediationOf(adapter)); }

void AdManager::OnInterstitialHidden() {
  // Only a paced interstitial starts the cooldown; a forced one neither waits for it nor moves it.
  if (!lastInterstitialForced_) lastInterstitialClose_ = GameClock();
  InterstitialHidden.Raise();
}

void AdManager::ShowHalfInterstitial(MediationType mediation) {
  if (IsAdFree()) return;
  if (lastHalfInterstitialClose_ && GameClock() - *lastHalfInterstitialClose_ < halfInterstitialCooldown_) return;
  if (AdHelper* adapter = GetHelper(mediation)) adapter->ShowHalfInterstitial();
}

void AdManager::OnHalfInterstitialHidden() { lastHalfInterstitialClose_ = GameClock(); }

// --- app open

void AdManager::ShowAppOpen(MediationType mediation) {
  if (IsAdFree() || !settings_.adsEnabled || !settings_.appOpenAdsEnabled) return;
  AdHelper* adapter = GetHelper(mediation);
  if (adapter && adapter->IsAppOpenReady()) adapter->ShowAppOpen();
}

void AdManager::OnAppOpenLoadFailed(const std::string& error) { AppOpenLoadFailed.Raise(error); }

// --- rewarded videos

void AdManager::ShowRewardedUnit(RvUnitType unit, RvLogType placement, Callback callback, MediationType mediation,
                                 bool fallback) {
  const int number = static_cast<int>(unit);
  StartRewarded(
      placement, std::move(callback), mediation, fallback,
      [number](AdHelper& a) { return a.IsRewardedUnitReady(number); },
      [number](AdHelper& a) { a.ShowRewardedUnit(number); });
}

void AdManager::ShowRewarded(RvLogType placement, Callback callback, MediationType mediation, bool fallback) {
  StartRewarded(
      placement, std::move(callback), mediation, fallback, [](AdHelper& a) { return a.IsRewardedReady(); },
      [](AdHelper& a) { a.ShowRewarded(); });
}

// Common path of both rewarded entry points, which differ only in the two functions they pass. The
// ad-free state is not consulted here, so an ad-free player can still watch a video for its
// reward.
void AdManager::StartRewarded(RvLogType placement, Callback callback, MediationType mediation, bool fallback,
                              const std::function<bool(AdHelper&)>& ready,
                              const std::function<void(AdHelper&)>& show) {
  if (pending_) {
    if (IsVideoOnItsWay(*pending_)) {
      // No second video can play over the first: its request keeps the video's outcome, and this
      // one hears at once that it gets none (no "unavailable" toast: a video is showing).
      DebugUtils::LogWarning("AdManager: a rewarded request while a video is showing is answered false");
      Call(callback, false);
      return;
    }
    DebugUtils::LogWarning("AdManager: a rewarded request replaces one whose video never came; the open one gets false");
    Answer(false);
  }
  pending_ = RewardedRequest{std::move(callback), placement, mediation, {}, 0, Engine::Time::unscaledTime()};
  auto isReady = [&](AdHelper* a) {
    return settings_.adsEnabled && settings_.rewardedAdsEnabled && a != nullptr && ready(*a);
  };
  const ReadyAdapter picked = PickReady(mediation, fallback, isReady);
  if (picked.adapter) {
    // Set before the show: RequestReportedBy accepts reports from this adapter only, and
    // IsVideoOnItsWay counts a request without one as lost.
    pending_->shownOn = picked.adapter;
    RewardedShowing.Raise(placement, picked.mediation);
    show(*picked.adapter);
    return;
  }
  RewardedUnavailable.Raise(lastRewardedError_);
  Answer(false);
}

// Matches a report to the open request by adapter and serial; serial 0 in the request means no
// video is named yet. If the display brings 7, the request is bound to 7: a late hidden report for
// 6 then gets null and leaves the request open, while a reward for 7 matches. The result points
// into pending_, so it must not be used after Answer.
AdManager::RewardedRequest* AdManager::RequestReportedBy(AdHelper* adapter, std::uint64_t serial, bool binds) {
  if (!pending_ || !adapter || pending_->shownOn.Get() != adapter) return nullptr;
  if (pending_->serial == 0) {
    // Only the display of the video names it; any other report before that is about another one.
    if (!binds) return nullptr;
    pending_->serial = serial;
  }
  if (serial != 0 && serial != pending_->serial) return nullptr;
  return &*pending_;
}

// Once a serial is bound there is no time limit. Without one, a request asked at 100 still holds
// at 109 and is lost at 110. This is checked only when another request arrives; nothing expires by
// itself.
bool AdManager::IsVideoOnItsWay(const RewardedRequest& request) const {
  if (!request.shownOn.Get()) return false;
  return request.serial != 0 || Engine::Time::unscaledTime() - request.askedAt < RewardedDisplayWaitSeconds;
}

void AdManager::Call(const Callback& callback, bool granted) {
  if (!callback) return;
  try {
    callback(granted);
  } catch (const std::exception& e) {
    DebugUtils::LogException(e);
  } catch (...) {
    DebugUtils::LogError("AdManager: a rewarded callback threw");
  }
}

// The request is moved out and the slot freed before the callback runs, so the callback may start
// a new rewarded request, and a repeated report no longer finds this one. RewardGranted follows
// the callback and reads the moved copy.
void AdManager::Answer(bool granted) {
  if (!pending_) return;
  RewardedRequest request = std::move(*pending_);
  pending_.reset();
  Call(request.callback, granted);
  if (granted) RewardGranted.Raise(request.placement, request.mediation);
}

void AdManager::OnRewardedLoadFailed(const std::string& error) {
  lastRewardedError_ = error;
  RewardedLoadFailed.Raise(error);
}

void AdManager::OnRewardedDisplayed(AdHelper* adapter, std::uint64_t serial) {
  if (RewardedRequest* request = RequestReportedBy(adapter, serial, true))
    RewardedDisplayed.Raise(request->placement, request->mediation);
}

void AdManager::OnRewardedDisplayFailed(AdHelper* adapter, std::uint64_t serial, const std::string& error) {
  // Records the error and raises RewardedLoadFailed even when the failure is not about the open
  // request.
  OnRewardedLoadFailed(error);
  // A video that never played is named by its failure.
  if (RequestReportedBy(adapter, serial, true)) Answer(false);
}

void AdManager::OnRewardedHidden(AdHelper* adapter, std::uint64_t serial) {
  RewardedHidden.Raise();
  // A video that earned its reward was answered already; one still open here was closed early.
  if (RequestReportedBy(adapter, serial, false)) Answer(false);
}

void AdManager::OnRewardedClicked(const std::string& networkName) { RewardedClicked.Raise(networkName); }

// Needs the display report first, as a reward does not bind a serial. Of the reward and hidden
// reports, the first to match settles the request and the other finds none.
void AdManager::OnRewardGranted(AdHelper* adapter, std::uint64_t serial) {
  if (!RequestReportedBy(adapter, serial, false)) {
    DebugUtils::LogWarning("AdManager: a reward report without an open request for that video grants nothing");
    return;
  }
  Answer(true);
}

// --- other reports

void AdManager::OnSdkInitialized() { SdkInitialized.Raise(); }

void AdManager::ReportAdRevenue(AdHelper* adapter, AdType format, double revenue, const std::string& currency,
                                const std::string& networkName, const std::string& adUnitId,
                                const std::string& adFormat) {
  AdRevenuePaid.Raise(format, MediationOf(adapter), revenue, currency, networkName, adUnitId, adFormat);
}

// Only relayed: asking for a new load is left to the adapter.
void AdManager::OnBannerLoadFailed(const std::string& error) { BannerLoadFailed.Raise(error); }
void AdManager::OnMrecLoadFailed(const std::string& error) { MrecLoadFailed.Raise(error); }
