#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Core/Script.h"
#include "Framework/MobileAds/AdHelper.h"
#include "Framework/MobileAds/AdTypes.h"
#include "TopOn/TopOnSdk.h"

// The adapter of the second mediation network (MediationType::Special): a bottom banner, a
// floating 300x250 banner centred in the room under the game's top band, and interstitials and
// half-interstitials through the SDK's auto-loading interstitials. It offers no rewarded video,
// MREC or app-open ad. Ids come from the build settings (GameConstants); a blank placement turns
// its format off. A banner that fails to load is retried after a growing delay.
class TopOnAdManager : public Engine::Script<TopOnAdManager, AdHelper> {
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

  AdType AdTypeOfUnit(const std::string& placement) const;

  // The free room under the top band, in pixels, for a screen of w x h pixels.
  static int RoomBelowBand(int width, int height);
  bool FloatFits() const { return floatRoom_; }
  float Density() const { return density_; }

 protected:
  void SubscribeCallbacks() override;

 private:
  void RequestBanner();
  void RequestFloat();
  void RegisterAutoInterstitials();
  // Reads the readiness flag of a placement's status text; a missing flag is not ready.
  static bool StatusReady(const std::string& status);

  void OnBannerLoaded(const Sdk::AdInfo& info);
  void OnBannerLoadFailed(const std::string& placement, const std::string& error);
  void OnBannerClosed(const Sdk::AdInfo& info);
  void OnBannerImpression(const Sdk::AdInfo& info);
  void OnInterstitialShown(const Sdk::AdInfo& info);
  void OnInterstitialClosed(const Sdk::AdInfo& info);
  void ReportRevenue(const Sdk::AdInfo& info);

  bool bannerShownOnce_ = false;
  bool bannerHidden_ = false;
  int bannerRetries_ = 0;
  bool floatRoom_ = false;
  bool floatShownOnce_ = false;
  bool floatHidden_ = false;
  int floatRetries_ = 0;
  float density_ = 3.0f;
};
