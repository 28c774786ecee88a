#pragma once
#include <cstdint>
#include <string>

#include "Runtime/DateTime.h"

// Framework constants. Secret and per-build values are build settings and are read through
// BuildSettings; the rest are fixed names and numbers of the framework.
class BaseConstants {
 public:
  BaseConstants() = default;

  // Key and IV texts of the text cipher (16 characters each) and the preference mask.
  static const std::string& CipherKey();
  static const std::string& CipherIv();
  static std::int32_t PreferenceMask();

  // Names of stored choices.
  static inline const std::string CurrentLanguageKey = "CurrentLanguage";
  static inline const std::string ConsentVerifiedKey = "ConsentVerified";
  static inline const std::string ConsentAllowedKey = "ConsentAllowed";

  // Starting values of the ad manager's pacing, in seconds: the spacing of half-interstitials,
  // the interstitial interval after a recent purchase, and the plain interstitial interval.
  static constexpr float HalfInterstitialInterval = 120.0f;
  static constexpr float RecentPurchaseInterstitialInterval = 180.0f;
  static constexpr float InterstitialInterval = 120.0f;
  // Names of those pacing values.
  static inline const std::string InterstitialAdName = "InterstitialAd";
  static inline const std::string BasicCooldownName = "BasicCooldown";
  static inline const std::string PaidCooldownName = "PaidCooldown";

  // The window in which a purchase counts as recent.
  static const Engine::TimeSpan& RecentPurchaseSpan();
};
