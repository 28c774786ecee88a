#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "Core/Script.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/MobileAds/AdTypes.h"
#include "Framework/Utils/EventSubscriptions.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"

// Turns AdManager's events into the game's side effects: the ad counters and revenue totals of
// the player record, milestone and revenue analytics events, the revenue event of the analytics
// service, the watched-video task, an app-open ad when the first network is ready or the app
// comes back after a long absence, the package offer after an interstitial, and the toast when
// no rewarded video is available. Subscribed while enabled; main thread only.
//
// The neighbours that are not part of the game yet (the after-ad package offer, the toast) are
// reached through hooks, empty until they are installed.
class AdEventHandler : public SingletonComponent<AdEventHandler> {
 public:
  using Parameters = std::map<std::string, std::string>;
  using Hook = std::function<void()>;
  using TextHook = std::function<void(const std::string&)>;

  // The shortest absence (exclusive) and the first chapter after which a return shows an app-open ad.
  static constexpr double AppOpenAbsenceSeconds = 120.0;
  static constexpr std::int64_t AppOpenAfterChapter = 4;

  static void SetAfterInterstitialHook(Hook hook) { afterInterstitial_ = std::move(hook); }
  static void SetToastHook(TextHook hook) { toast_ = std::move(hook); }
  static void ResetHooks();

  // The text tag of the toast shown when no rewarded video is available.
  static constexpr const char* NoVideoToastTag = "ad_no_video";

  void OnSdkInitialized();
  void OnBannerShown(MediationType mediation);
  void OnInterstitialDisplayed(MediationType mediation);
  void OnInterstitialHidden();
  void OnRewardGranted(RvLogType placement, MediationType mediation);
  void OnAdRevenuePaid(AdType format, MediationType mediation, double revenue, const std::string& currency,
                       const std::string& networkName, const std::string& adUnitId, const std::string& adFormat);
  void OnRewardedUnavailable(const std::string& error);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void TrackRevenue(double revenue, const std::string& currency, const std::string& label);
  void TrackTopOnRevenue(double revenue, const std::string& currency, const std::string& label);
  void LogFirebaseRevenue(MediationType mediation, const std::string& networkName, const std::string& adUnitId,
                          const std::string& adFormat, double revenue, const std::string& currency);
  void LogRewardedShown(RvLogType placement, MediationType mediation);
  static void LogThresholds(float oldTotal, double revenue, const std::string& format);
  static void MarkAfRevenue();

  EventSubscriptions subscriptions_;
  Engine::DateTime pauseTime_;
  Parameters revenueParams_;
  Parameters topOnRevenueParams_;

  static inline Hook afterInterstitial_;
  static inline TextHook toast_;
};
