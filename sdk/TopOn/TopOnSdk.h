#pragma once
#include <string>
#include <vector>

#include "AdNetwork/SimulatedAdNetwork.h"

// The second mediation network's SDK as its adapter sees it: initialised with an app id and an
// app key; banners loaded by placement with size extras, asked for their status (a JSON text
// with an "isReady" flag), shown at the bottom or in a rectangle, shown again and hidden; and
// auto-loading interstitials that the SDK keeps loaded itself. The banner client reports
// loaded, load failed, closed (Hidden) and impressions (RevenuePaid); the interstitial client
// loaded, load failed, shown (Displayed, carrying the revenue), closed (Hidden) and clicked.
//
// This local stand-in behaves as the SDK does on a device (SimulatedAdNetwork) and records every
// call for tests. Main thread only; callbacks arrive on it.
namespace Sdk {

class TopOnSdk final : public SimulatedAdNetwork {
 public:
  struct BannerExtras {
    int Width = 0;
    int Height = 0;
    bool InPixels = true;
    int AdaptiveWidth = 0;
    bool AdaptiveOrientationCurrent = true;
  };
  struct Rect {
    int X = 0;
    int Y = 0;  // from the top edge
    int Width = 0;
    int Height = 0;
  };

  static TopOnSdk& Get();

  AdEvents BannerClient;
  AdEvents InterstitialClient;

  void SetDebugLog(bool on);
  void InitSdk(const std::string& appId, const std::string& appKey);
  const std::string& AppId() const { return appId_; }
  const std::string& AppKey() const { return appKey_; }
  void SetConsent(AdConsent consent);

  void LoadBannerAd(const std::string& placement, const BannerExtras& extras);
  const BannerExtras& ExtrasOf(const std::string& placement) const;
  std::string CheckAdStatus(const std::string& placement) const;
  void ShowBannerAtBottom(const std::string& placement);
  void ShowBannerInRect(const std::string& placement, const Rect& rect);
  void ReShowBanner(const std::string& placement);
  void HideBanner(const std::string& placement);
  const Rect& RectOf(const std::string& placement) const;

  void AddAutoLoadInterstitialPlacements(const std::vector<std::string>& placements);
  bool AutoLoadInterstitialReady(const std::string& placement) const;
  void ShowAutoInterstitial(const std::string& placement);

 protected:
  void ClearClients() override;

 private:
  TopOnSdk() : SimulatedAdNetwork("topon-sim") {}

  std::string appId_;
  std::string appKey_;
  std::map<std::string, BannerExtras> extras_;
  std::map<std::string, Rect> rects_;
};

}  // namespace Sdk
