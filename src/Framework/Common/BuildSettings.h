#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Framework/Common/AppSettings.h"

// The build's settings (content/settings.json): cipher key material, the preference mask, paths,
// network ids and the texts the program treats as settings. The game reads the "settings"
// resource once, on first use; the content tools, which run before the build's content folder
// exists, load the file themselves with LoadFromFile first.
//
// Main thread only. A settings text that cannot be read or is invalid is reported through
// DebugUtils and leaves empty values behind, so the cipher fails cleanly instead of the game.
class BuildSettings {
 public:
  struct AdAccount {
    std::string AppId;                    // 14 characters
    std::string AppKey;                   // 33 characters
    // 14 characters each; a blank id turns its format off.
    std::string BannerPlacement;
    std::string FloatBannerPlacement;
    std::string InterstitialPlacement;
    std::string HalfInterstitialPlacement;
  };

  struct ConnectivityProbe {
    std::vector<std::string> Addresses;  // tried in this order
    std::string FirstMarker;
    std::string SecondMarker;
    std::string FallbackBody;  // judged when a response has no body text
  };

  struct Values {
    std::string CipherKey;  // 16 characters; the cipher uses its UTF-8 bytes
    std::string CipherIv;   // 16 characters
    std::int32_t PreferenceMask = 0;
    std::string ProxyKeyPrefix;
    std::string PlaceholderDefault;
    std::string TablePathFormat;
    std::string CountdownHoursMinutesSeconds;
    std::string CountdownDaysHoursMinutes;
    std::string EngineErrorSeparator;
    std::string CrashCheckFailedFormat;
    std::string RoutineRunnerName;
    AppSettings App;
    AdAccount TopOn;
    std::vector<std::string> RewardMatchPidSources;   // 19 texts
    std::vector<std::string> RewardMatchSub2Sources;  // 1 text
    ConnectivityProbe Connectivity;
  };

  // The settings, loaded from the "settings" resource on first use.
  static const Values& Get();
  // The whole settings document, for settings read by a single place.
  static const nlohmann::json& Document();

  // Replaces the settings with those of a file / a text. Returns false (and reports why) when
  // the text is not valid settings; the values then stay as they were.
  static bool LoadFromFile(const std::string& path);
  static bool LoadFromText(const std::string& text);
  // Why the settings resource could not be used ("is missing", "is invalid: ..."), loading
  // them first if need be; nullopt when they loaded.
  static std::optional<std::string> LoadProblem();
  // Forgets what was loaded, so the next use reads the resource again (tests).
  static void Reset();

  // Shorthands of the most used values.
  static const std::string& CipherKey() { return Get().CipherKey; }
  static const std::string& CipherIv() { return Get().CipherIv; }
  static std::int32_t PreferenceMask() { return Get().PreferenceMask; }
  // The stored words of true and false: T ^ M == 1 and F ^ M == -1.
  static std::int32_t TrueMarker() { return PreferenceMask() ^ 1; }
  static std::int32_t FalseMarker() { return ~PreferenceMask(); }
  static const std::string& ProxyKeyPrefix() { return Get().ProxyKeyPrefix; }
  static const std::string& PlaceholderDefault() { return Get().PlaceholderDefault; }
  // The resource path of a configuration table, from the table path format.
  static std::string TablePath(const std::string& tableName);
};
