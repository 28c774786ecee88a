#pragma once
#include "Core/Script.h"
#include "Data/GameData.h"
#include "Data/ICloudSavedData.h"

// Starts sign-in and the cloud copy when its scene starts: the player record becomes the cloud
// data type (read through CloudRecordCheck), the conflict rules below are installed, the
// platform is activated and the silent sign-in asked for. A failure there is logged and leaves
// the player signed out for this run (the settings popup can still sign in).
//
// The rule between two copies (PreferCloud) compares PurchaseCount, RewardedVideoCount,
// CurrentChapter, SaveCount and the cloud save time, in this order: the first that differs
// decides, the greater value winning; all equal keeps the local copy.
class SocialHandler : public Engine::Script<SocialHandler> {
 public:
  // Makes the player record the cloud data type and installs the rules (also for tests).
  static void InstallCloudRules();

  // Both player records: PreferCloud(opened, conflicting); anything else keeps the opened one.
  static bool ResolveConflict(const ICloudSavedData& opened, const ICloudSavedData& conflicting);
  // A downloaded player record against the live one; the live one's cloud save time is set to
  // now first (directly, no save), so the time decides for the cloud only from the future.
  static bool IsCloudNewer(const ICloudSavedData& downloaded);
  static bool PreferCloud(const GameData& local, const GameData& cloud);

 protected:
  void Start() override;
};
