#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdNetwork/AdNetworkTypes.h"
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/MobileAds/AdHelper.h"
#include "Framework/MobileAds/AdSettings.h"
#include "Framework/MobileAds/AdTypes.h"
#include "Runtime/Event.h"

// The game's one entry point for advertising. It owns the ad switches of the build, the ad
// consent and the adapters of the two networks (components on its own object, made when
// missing), applies the ad-free rule, the interstitial cooldowns on the game clock and the
// fallback to the other network, and relays what the adapters report as class-level events.
//
// Rewarded videos: each request is answered at most once. ShowRewardedUnit answers false at
// once when no network has the unit ready; otherwise the video's network answers later: true
// when it reports the reward of that very video, false when the video closes early or fails to
// show. One video plays at a time: a request made while the open one's video is on its way
// (displayed, or asked of its network less than RewardedDisplayWaitSeconds ago) is answered
// false at once and the open request keeps its video's outcome; an open request whose video
// never came (no display in that time, or its network gone) is answered false and replaced.
// A reward reported twice, a report about another video, or one with no open request grants
// nothing.
//
// Consent: "never stored" is not "given". Until the player's answer is stored the networks run
// with consent unknown (non-personalised ads); SetConsent stores it and passes it on.
//
// Main thread only; the adapters marshal their SDK callbacks to it before calling in here.
class AdManager : public SingletonComponent<AdManager> {
 public:
  using Callback = std::function<void(bool)>;

  // --- the class-level events (add and remove through each event's Add and Remove)
  static inline Engine::Event<> SdkInitialized;
  static inline Engine::Event<AdType, MediationType, double, const std::string&, const std::string&,
                              const std::string&, const std::string&>
      AdRevenuePaid;  // format, mediation, revenue, currency, network name, ad unit id, ad format
  static inline Engine::Event<MediationType> BannerShown;
  static inline Engine::Event<const std::string&> BannerLoadFailed;
  static inline Engine::Event<const std::string&> MrecLoadFailed;
  static inline Engine::Event<const std::string&> InterstitialLoadFailed;
  static inline Engine::Event<MediationType> InterstitialShowing;
  static inline Engine::Event<MediationType> InterstitialDisplayed;
  static inline Engine::Event<const std::string&> InterstitialUnavailable;
  static inline Engine::Event<> InterstitialHidden;
  static inline Engine::Event<const std::string&> RewardedLoadFailed;
  static inline Engine::Event<RvLogType, MediationType> RewardedShowing;
  static inline Engine::Event<RvLogType, MediationType> RewardedDisplayed;
  static inline Engine::Event<> RewardedHidden;
  static inline Engine::Event<const std::string&> RewardedClicked;
  static inline Engine::Event<RvLogType, MediationType> RewardGranted;
  static inline Engine::Event<const std::string&> RewardedUnavailable;
  static inline Engine::Event<const std::string&> AppOpenLoadFailed;
  static inline Engine::Event<bool, bool> ConsentChanged;  // verified, allowed

  // Drops every handler of the events above (tests).
  static void ClearEvents();

  AdManager() = default;
  // The adapters and the open rewarded request are this instance's own; a clone starts empty.
  AdManager(const AdManager& other) : SingletonComponent<AdManager>(other), settings_(other.settings_) {}

  // --- for the game
  void ShowBanner(MediationType mediation);
  void HideBanners();
  void ShowMrec(float x, float y, MediationType mediation);
  void ShowMrecTopCenter(MediationType mediation);
  void HideMrecs();
  bool IsInterstitialReady(AdHelper* adapter) const;
  void ShowInterstitial(bool force, MediationType mediation, bool fallback);
  void ShowRewardedUnit(RvUnitType unit, RvLogType placement, Callback callback, MediationType mediation,
                        bool fallback);
  void ShowRewarded(RvLogType placement, Callback callback, MediationType mediation, bool fallback);
  void ShowAppOpen(MediationType mediation);
  void ShowFloatBanner(MediationType mediation);
  void HideFloatBanners();
  void ShowHalfInterstitial(MediationType mediation);
  void SetInterstitialIntervals(float cooldown, float cooldownAfterPurchase);
  // The adapter registered for the mediation, else the first one; null with none.
  AdHelper* GetHelper(MediationType mediation) const;

  // --- consent
  void SetConsent(bool allowed);
  bool ConsentVerified() const { return consentVerified_; }
  bool ConsentAllowed() const { return consentAllowed_; }
  // What the networks are told: unknown until an answer is stored.
  Sdk::AdConsent NetworkConsent() const;

  // --- for the adapters
  void OnSdkInitialized();
  void ReportAdRevenue(AdHelper* adapter, AdType format, double revenue, const std::string& currency,
                       const std::string& networkName, const std::string& adUnitId, const std::string& adFormat);
  void RestoreBanner();
  void OnBannerLoadFailed(const std::string& error);
  void RestoreMrec();
  void OnMrecLoadFailed(const std::string& error);
  void OnInterstitialLoaded() {}
  void OnInterstitialLoadFailed(const std::string& error);
  void OnInterstitialDisplayed(AdHelper* adapter);
  void OnInterstitialHidden();
  void OnRewardedLoaded() {}
  void OnRewardedLoadFailed(const std::string& error);
  // `serial` names the video the network reports about (0 when it cannot tell).
  void OnRewardedDisplayed(AdHelper* adapter, std::uint64_t serial);
  void OnRewardedDisplayFailed(AdHelper* adapter, std::uint64_t serial, const std::string& error);
  void OnRewardedHidden(AdHelper* adapter, std::uint64_t serial);
  void OnRewardedClicked(const std::string& networkName);
  void OnRewardGranted(AdHelper* adapter, std::uint64_t serial);
  void OnAppOpenLoaded() {}
  void OnAppOpenLoadFailed(const std::string& error);
  void OnHalfInterstitialHidden();

  // --- state, for the game's own checks and tests
  AdSettings& Settings() { return settings_; }
  bool MediationsStarted() const { return mediationsStarted_; }
  MediationType LastBannerMediation() const { return lastBannerMediation_; }
  MediationType LastMrecMediation() const { return lastMrecMediation_; }
  bool HasOpenRewardedRequest() const { return pending_.has_value(); }
  MediationType MediationOf(const AdHelper* adapter) const;

 protected:
  void Awake() override;

 private:
  struct RewardedRequest {
    Callback callback;
    RvLogType placement = RvLogType::InnerBuff;
    MediationType mediation = MediationType::None;
    Engine::Ref<AdHelper> shownOn;
    std::uint64_t serial = 0;  // bound by the first report that names a video
    double askedAt = 0.0;      // unscaled time of the show, for a video that never comes
  };

  // How long a shown video may take to report its display before its request counts as lost.
  static constexpr double RewardedDisplayWaitSeconds = 10.0;

  // An adapter ready to show and the mediation its show is reported under.
  struct ReadyAdapter {
    AdHelper* adapter = nullptr;
    MediationType mediation = MediationType::None;
  };

  void InitConsent();
  void ApplyConsent();
  void RequestConsent();
  void InitMediations();
  bool IsAdFree() const;
  bool HasRecentPurchase() const;
  double GameClock() const;

  // The asked-for adapter (reported as asked) when `ready`, else with `fallback` the first other
  // ready one (reported as its own); none when no adapter is ready.
  ReadyAdapter PickReady(MediationType mediation, bool fallback, const std::function<bool(AdHelper*)>& ready) const;
  void StartRewarded(RvLogType placement, Callback callback, MediationType mediation, bool fallback,
                     const std::function<bool(AdHelper&)>& ready, const std::function<void(AdHelper&)>& show);
  // The open request, if the report is about its video on its network; a report that `binds`
  // (the display, or a failure to display) names the video when none is named yet.
  RewardedRequest* RequestReportedBy(AdHelper* adapter, std::uint64_t serial, bool binds);
  // Closes the open request with `granted`; the callback runs last and what it throws is dropped.
  void Answer(bool granted);
  static void Call(const Callback& callback, bool granted);
  // Whether the open request's video is playing or still on its way.
  bool IsVideoOnItsWay(const RewardedRequest& request) const;

  AdSettings settings_;
  bool consentVerified_ = false;
  bool consentAllowed_ = false;
  std::vector<std::pair<MediationType, Engine::Ref<AdHelper>>> adapters_;
  bool mediationsStarted_ = false;

  std::optional<double> lastInterstitialClose_;
  bool lastInterstitialForced_ = false;
  float interstitialCooldown_ = 0.0f;
  float purchaseCooldown_ = 0.0f;
  float halfInterstitialCooldown_ = 0.0f;
  std::optional<double> lastHalfInterstitialClose_;

  std::optional<RewardedRequest> pending_;
  MediationType lastBannerMediation_ = MediationType::None;
  MediationType lastMrecMediation_ = MediationType::None;
  std::pair<float, float> lastMrecPosition_{0.0f, 0.0f};
  std::string lastInterstitialError_;
  std::string lastRewardedError_;
};
