#pragma once
#include <string>
#include <utility>

#include "AdNetwork/SimulatedAdNetwork.h"

// The first mediation network's SDK as its adapter sees it: set the SDK key and the consent,
// initialise, then banners and an MREC created by ad unit id and shown or hidden, and
// interstitials, rewarded videos and app-open ads loaded, tested and shown by ad unit id. Each
// format reports through its own client's events; SdkInitialized comes once after Initialize.
//
// This local stand-in behaves as the SDK does on a device (SimulatedAdNetwork) and records every
// call, so tests read what the adapter asked for. Main thread only; callbacks arrive on it.
namespace Sdk {

class MaxSdk final : public SimulatedAdNetwork {
 public:
  enum class BannerPosition { TopRight, TopCenter, TopLeft, Centered, BottomRight, BottomCenter, BottomLeft };

  static MaxSdk& Get();

  AdEvents Banner;
  AdEvents Mrec;
  AdEvents Interstitial;
  AdEvents Rewarded;
  AdEvents AppOpen;
  Engine::Event<> SdkInitialized;

  void SetSdkKey(const std::string& key);
  const std::string& SdkKey() const { return sdkKey_; }
  // Personalisation as the player decided; may change at any time.
  void SetConsent(AdConsent consent);
  // Starts the SDK; SdkInitialized follows on a later frame. Loads before it fail.
  void InitializeSdk();
  float ScreenDensity() const;

  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  BannerPosition BannerPositionOf(const std::string& adUnitId) const;

  void CreateMRec(const std::string& adUnitId);
  void ShowMRec(const std::string& adUnitId);
  void UpdateMRecPosition(const std::string& adUnitId, float x, float y);
  void HideMRec(const std::string& adUnitId);
  std::pair<float, float> MRecPosition() const { return mrecPosition_; }

  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId) const;
  void ShowInterstitial(const std::string& adUnitId);

  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId) const;
  void ShowRewardedAd(const std::string& adUnitId);

  void LoadAppOpenAd(const std::string& adUnitId);
  bool IsAppOpenAdReady(const std::string& adUnitId) const;
  void ShowAppOpenAd(const std::string& adUnitId);

 protected:
  void ClearClients() override;

 private:
  MaxSdk() : SimulatedAdNetwork("max-sim") {}

  std::string sdkKey_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  std::pair<float, float> mrecPosition_{0.0f, 0.0f};
};

}  // namespace Sdk
