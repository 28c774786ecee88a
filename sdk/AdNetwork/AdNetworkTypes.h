#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Event.h"

// The plain types both ad networks share: the consent they are given, what they report about an
// ad, the events of one ad client, and the outcomes a test or the on-screen stand-in scripts.
namespace Sdk {

// What the player decided about personalised ads. Unknown: never asked, or the answer was never
// stored; a network then serves only non-personalised ads.
enum class AdConsent { Unknown = 0, Granted = 1, Denied = 2 };

inline const char* ConsentName(AdConsent consent) {
  switch (consent) {
    case AdConsent::Granted: return "granted";
    case AdConsent::Denied: return "denied";
    case AdConsent::Unknown: break;
  }
  return "unknown";
}

// What a network tells about one ad. Serial is unique per loaded ad, so every report of one
// viewing carries the same serial and a report about another ad carries another.
struct AdInfo {
  std::string AdUnitId;
  std::string NetworkName;
  std::string AdFormat;
  double Revenue = 0.0;
  std::string Currency;
  std::uint64_t Serial = 0;
};

// How a shown full-screen ad ends.
enum class ShowOutcome { WatchedToEnd, ClosedEarly, FailsToShow };

// How the next load of an ad unit ends, after DelaySeconds of the engine's unscaled clock.
struct LoadOutcome {
  float DelaySeconds = 1.0f;
  bool Fails = false;
  std::string Error = "no fill";
};

// The callbacks of one ad client (a format of a network). Raised on the main thread only.
struct AdEvents {
  Engine::Event<const AdInfo&> Loaded;
  Engine::Event<const std::string&, const std::string&> LoadFailed;  // ad unit id, error
  Engine::Event<const AdInfo&, const std::string&> DisplayFailed;    // the ad, error
  Engine::Event<const AdInfo&> Displayed;
  Engine::Event<const AdInfo&> Clicked;
  Engine::Event<const AdInfo&> Hidden;
  Engine::Event<const AdInfo&> RewardReceived;
  Engine::Event<const AdInfo&> RevenuePaid;

  void Clear() {
    Loaded.Clear();
    LoadFailed.Clear();
    DisplayFailed.Clear();
    Displayed.Clear();
    Clicked.Clear();
    Hidden.Clear();
    RewardReceived.Clear();
    RevenuePaid.Clear();
  }
};

}  // namespace Sdk
