#pragma once
#include <string>

// Texts and numbers of the build for the outside services, read once from the "services" group
// of the build settings; a member missing there keeps the default below. Account ids and keys
// live in the settings only: none is written in the code, and none is ever logged.
class ServiceSettings {
 public:
  struct Values {
    // Attribution: the app id given at start, the text sent for a parameter without a value,
    // and the keys read from the install attribution (a blank first key falls back to the second).
    std::string AttributionAppId;
    std::string EventValuePlaceholder = "none";
    std::string MediaSourceKey = "media_source";
    std::string MediaSourceFallbackKey = "pid";
    std::string SubParameterKey = "af_sub2";
    std::string SubParameterFallbackKey = "sub2";
    std::string CampaignKey = "campaign";
    // Saved games: the description of a commit is this prefix and the UTC time.
    std::string CloudDescriptionPrefix = "Saved ";
    // A failed first cloud read is tried again after this long, doubled each time up to the
    // most below (real time), and at once when the app comes back to the foreground.
    double CloudReadRetrySeconds = 5.0;
    double CloudReadRetryMaxSeconds = 300.0;
    // The store: the currency of a price the store does not know, how long a purchase may stay
    // unanswered before the game gives up waiting, and the preference entry that remembers the
    // transactions already granted (the newest HandledTransactionsKept of them).
    std::string DefaultCurrency = "USD";
    double PurchaseTimeoutSeconds = 60.0;
    std::string HandledTransactionsKey = "iap.handled";
    int HandledTransactionsKept = 200;
  };

  static const Values& Get();
  // Forgets what was read (tests that change the settings).
  static void Reset();
};
