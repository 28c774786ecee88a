#pragma once
#include <functional>
#include <string>
#include <vector>

#include "AppLovinMax/MaxSdk.h"
#include "Core/Script.h"
#include "Framework/MobileAds/AdHelper.h"
#include "Framework/MobileAds/AdTypes.h"
#include "Framework/MobileAds/AppLovinAdsSettings.h"

// The adapter of the first mediation network (MediationType::Common). Once the SDK is ready it
// loads every format whose id is set, retries a failed load after a growing delay (shared by all
// rewarded units), loads again after every shown ad and reports revenue of every format. Ids
// come from AppLovinAdsSettings; an empty id turns its format off silently.
class AppLovinAdManager : public Engine::Script<AppLovinAdManager, AdHelper> {
 public:
  void Initialize() override;
  bool ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool IsRewardedReady() override;
  void ShowRewarded() override;
  bool IsRewardedUnitReady(int unit) override;
  void ShowRewardedUnit(int unit) override;
  void ShowMrec(float x, float y) override;
  void HideMrec() override;
  bool IsAppOpenReady() override;
  void ShowAppOpen() override;
  void ShowFloatBanner() override;
  void HideFloatBanner() override;
  void ShowHalfInterstitial() override;
  void SetConsent(Sdk::AdConsent consent) override;

  static Sdk::MaxSdk::BannerPosition GetBannerPosition(int position);
  AdType AdTypeOfUnit(const std::string& adUnitId) const;
  // The currency the network's revenue is counted in.
  static constexpr const char* RevenueCurrency = "USD";

 protected:
  void SubscribeCallbacks() override;

 private:
  const AppLovinAdsSettings::RvUnitId* FindUnit(int unit) const;

  void RequestAllFormats();
  void RequestBannerAds();
  void RequestMrecAds();
  void RequestInterstitial();
  void RequestRewarded();
  void RequestAppOpen();
  // Counts a failed load and schedules `request` after the growing delay.

  void OnSdkReady();
  void OnBannerLoaded(const Sdk::AdInfo& info);
  void OnBannerLoadFailed(const std::string& unitId, const std::string& error);
  void OnMrecLoaded(const Sdk::AdInfo& info);
  void OnMrecLoadFailed(const std::string& unitId, const std::string& error);
  void OnInterstitialLoaded(const Sdk::AdInfo& info);
  void OnInterstitialLoadFailed(const std::string& unitId, const std::string& error);
  void OnInterstitialDisplayFailed(const Sdk::AdInfo& info, const std::string& error);
  void OnInterstitialDisplayed(const Sdk::AdInfo& info);
  void OnInterstitialHidden(const Sdk::AdInfo& info);
  void OnRewardedLoaded(const Sdk::AdInfo& info);
  void OnRewardedLoadFailed(const std::string& unitId, const std::string& error);
  void OnRewardedDisplayFailed(const Sdk::AdInfo& info, const std::string& error);
  void OnRewardedDisplayed(const Sdk::AdInfo& info);
  void OnRewardedClicked(const Sdk::AdInfo& info);
  void OnRewardedHidden(const Sdk::AdInfo& info);
  void OnRewardReceived(const Sdk::AdInfo& info);
  void OnAppOpenLoaded(const Sdk::AdInfo& info);
  void OnAppOpenLoadFailed(const std::string& unitId, const std::string& error);
  void OnAppOpenHidden(const Sdk::AdInfo& info);
  void OnRevenuePaid(const Sdk::AdInfo& info);

  AppLovinAdsSettings settings_;
  std::string bannerId_, mrecId_, interstitialId_, rewardedId_, appOpenId_;
  std::vector<AppLovinAdsSettings::RvUnitId> rvUnits_;
  bool initializeCalled_ = false;
  bool sdkReadyHandled_ = false;
  bool bannerLoaded_ = false;
  int bannerRetries_ = 0, mrecRetries_ = 0, interstitialRetries_ = 0, rewardedRetries_ = 0, appOpenRetries_ = 0;
};
