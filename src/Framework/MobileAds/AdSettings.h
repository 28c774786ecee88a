#pragma once
#include "Framework/MobileAds/AdTypes.h"

// The ad switches of the build (the "adSettings" group of the build settings). The member
// defaults are those of a build that names none; a group that is missing or unreadable is
// reported and leaves the defaults.
class AdSettings {
 public:
  bool enableConsent = true;
  ConsentSelection consentSelection = ConsentSelection::RequiredAll;
  bool adsEnabled = true;
  AdNetworkSelection selectedAdNetwork = AdNetworkSelection::AppLovinMax;  // not read
  bool bannerAdsEnabled = true;
  bool mrecAdsEnabled = true;
  bool interstitialAdsEnabled = true;
  bool rewardedAdsEnabled = true;
  bool appOpenAdsEnabled = true;

  static AdSettings Load();
};

// The consent answer of a consent screen. Nothing in the game creates or reads it yet.
struct ConsentResponse {
  bool consent = false;
};
