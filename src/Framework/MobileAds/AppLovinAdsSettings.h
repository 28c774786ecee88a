#pragma once
#include <string>
#include <vector>

// The first network's account settings (the "appLovin" group of the build settings): the SDK key
// and the ad unit ids per format, all account values of the build. An empty id turns its
// format off. Only the Android set exists in this build; the other platform's is not read.
class AppLovinAdsSettings {
 public:
  // Where the banner sits; any other number places it at the bottom centre.
  enum class BannerAdPosition { TOP_RIGHT = 0, TOP_CENTER, TOP_LEFT, CENTER, BOTTOM_RIGHT, BOTTOM_CENTER, BOTTOM_LEFT };

  // An extra rewarded unit: an RvUnitType number and its ad unit id.
  struct RvUnitId {
    int unit = 0;
    std::string unitId;
  };

  std::string sdkKey_android;
  std::string bannerId_android;
  std::string mrecId_android;
  std::string interstitialId_android;
  std::string rewardedId_android;
  std::string appOpenId_android;
  std::vector<RvUnitId> rvUnitIdList_android;
  int bannerAdPosition = static_cast<int>(BannerAdPosition::BOTTOM_CENTER);
  std::string bannerBGColor;

  // The group as the build settings hold it; a missing or unreadable group is reported and
  // gives empty ids, which switch every format off.
  static AppLovinAdsSettings Load();
};
