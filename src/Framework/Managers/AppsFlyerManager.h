#pragma once
#include <optional>
#include <string>

#include "Attribution/AttributionService.h"

// The game's side of the attribution service: starts it once with the app's developer key and
// the build's app id, sends it the analytics events queued before the start, and reads the
// install attribution it reports (conversion data, app-open attribution, deep links) into the
// media-source ad-free switch and RewardChannel. The service's reports arrive on the main
// thread, in the frame after it made them.
class AppsFlyerManager {
 public:
  // True once Init has started the service.
  static inline bool IsInit = false;

  // Nothing when already started. Reports no failure.
  static void Init();

  // The service's reports (called through its receiver; public for what drives them).
  static void onConversionDataSuccess(const std::string& json);
  static void onAppOpenAttribution(const std::string& json);
  static void onConversionDataFail(const std::string& error);
  static void onAppOpenAttributionFailure(const std::string& error);
  static void OnDeepLink(const Sdk::AttributionService::DeepLinkResult& result);
  // Media-source ad-free = the trimmed source is in the build's ad-free list (exact case).
  static void ApplyMediaSource(const std::optional<std::string>& mediaSource);

  // Back to not started (tests).
  static void Reset();

 private:
  static void ReadAttribution(const std::string& json, bool isConversionData);
};
