/*
 * Fills the first network's settings from one group of the build settings, all or nothing: a
 * missing group, or a required key that is absent or of the wrong type, gives default settings
 * with empty ids.
 */
#include "Framework/MobileAds/AppLovinAdsSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

namespace {
constexpr const char* kGroup = "appLovin";
}

AppLovinAdsSettings AppLovinAdsSettings::Load() {
  AppLovinAdsSettings s;
  const nlohmann::json& doc = BuildSettings::Document();
  if (!doc.contains(kGroup)) {
    DebugUtils::LogError("The first ad network's settings are missing; its formats are off");
    return s;
  }
  try {
    const auto& g = doc.at(kGroup);
    s.sdkKey_android = g.at("sdkKey_android").get<std::string>();
    s.bannerId_android = g.at("bannerId_android").get<std::string>();
    s.mrecId_android = g.at("mrecId_android").get<std::string>();
    s.interstitialId_android = g.at("interstitialId_android").get<std::string>();
    s.rewardedId_android = g.at("rewardedId_android").get<std::string>();
    s.appOpenId_android = g.at("appOpenId_android").get<std::string>();
    for (const auto& unit : g.at("rvUnitIdList_android"))
      s.rvUnitIdList_android.push_back({unit.at("unit").get<int>(), unit.at("unitId").get<std::string>()});
    // These last two keys are optional: a missing one keeps its default, but a present one of the
    // wrong type still throws.
    s.bannerAdPosition = g.value("bannerAdPosition", s.bannerAdPosition);
    s.bannerBGColor = g.value("bannerBGColor", std::string());
  } catch (const std::exception& e) {
    DebugUtils::LogError(std::string("The first ad network's settings are invalid; its formats are off: ") + e.what());
    // A fresh object drops the ids read before the throw, so one bad id does not leave the earlier
    // formats on.
    return AppLovinAdsSettings{};
  }
  return s;
}
