#pragma once
#include <string>

// The game's side of the attribution service: starts it once with the app's developer key and
// hands it the analytics events queued before the start.
class AppsFlyerManager {
 public:
  // True once Init has started the service.
  static inline bool IsInit = false;
  // The last deep link the service reported; empty when none.
  static inline std::string LastDeepLink;

  // Nothing when already started. Reports no failure.
  static void Init();
  // Back to not started (tests).
  static void Reset();
};
