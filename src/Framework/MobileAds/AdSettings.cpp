/*
 * Reads the ad switches from one group of the build settings' JSON, all or nothing: a single bad
 * value puts every switch back to its default.
 */
#include "Framework/MobileAds/AdSettings.h"

#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

namespace {
constexpr const char* kGroup = "adSettings";
}

AdSettings AdSettings::Load() {
  AdSettings s;
  const nlohmann::json& doc = BuildSettings::Document();
  if (!doc.contains(kGroup)) {
    DebugUtils::LogError("Ad settings are missing from the build settings; defaults apply");
    return s;
  }
  try {
    const auto& g = doc.at(kGroup);
    s.enableConsent = g.value("enableConsent", s.enableConsent);
    const std::string selection = g.value("consentSelection", std::string("RequiredAll"));
    // Throws into the handler below, so a misspelt selection is logged and not quietly taken for
    // one of the two.
    if (selection != "RequiredAll" && selection != "NotRequired")
      throw std::invalid_argument("consentSelection must be RequiredAll or NotRequired");
    s.consentSelection = selection == "NotRequired" ? ConsentSelection::NotRequired : ConsentSelection::RequiredAll;
    s.adsEnabled = g.value("adsEnabled", s.adsEnabled);
    s.bannerAdsEnabled = g.value("bannerAdsEnabled", s.bannerAdsEnabled);
    s.mrecAdsEnabled = g.value("mrecAdsEnabled", s.mrecAdsEnabled);
    s.interstitialAdsEnabled = g.value("interstitialAdsEnabled", s.interstitialAdsEnabled);
    s.rewardedAdsEnabled = g.value("rewardedAdsEnabled", s.rewardedAdsEnabled);
    s.appOpenAdsEnabled = g.value("appOpenAdsEnabled", s.appOpenAdsEnabled);
  } catch (const std::exception& e) {
    DebugUtils::LogError(std::string("Ad settings are invalid; defaults apply: ") + e.what());
    // A fresh object, because `s` may be half filled: if adsEnabled is false and bannerAdsEnabled
    // is a string, the type error comes after adsEnabled was read, and the result still has ads
    // enabled.
    return AdSettings{};
  }
  return s;
}
