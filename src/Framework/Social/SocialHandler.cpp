/*
 * Connects the player record to the cloud-save manager and starts the silent sign-in. The
 * installed callbacks decode and encode the record and decide which of two copies survives; both
 * decisions end in PreferCloud. The callbacks see records through the ICloudSavedData interface,
 * so each one casts to GameData and declines when the cast fails.
 */
#include "Framework/Social/SocialHandler.h"

#include <exception>
#include <string>
#include <tuple>

#include "Data/GameDataJson.h"
#include "Framework/Social/CloudDataManager.h"
#include "Framework/Social/CloudRecordCheck.h"
#include "Framework/Social/SocialManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/PlayerManager.h"

// The reader passes on CloudRecordCheck's null for refused bytes, and the writer answers nullopt
// for a record that is not a GameData.
void SocialHandler::InstallCloudRules() {
  CloudDataManager* cloud = CloudDataManager::Instance();
  cloud->SetDataType({
      [](std::span<const std::uint8_t> bytes) { return std::unique_ptr<ICloudSavedData>(CloudRecordCheck::Read(bytes)); },
      [](const ICloudSavedData& record) -> std::optional<CloudDataManager::Bytes> {
        const auto* data = dynamic_cast<const GameData*>(&record);
        if (!data) return std::nullopt;
        return GameDataJson::ToCloudBytes(*data);
      },
  });
  cloud->OnConflictHandler = &SocialHandler::ResolveConflict;
  cloud->OnCheckNewerHandler = &SocialHandler::IsCloudNewer;
}

void SocialHandler::Start() {
  // Rules go in before sign-in, because a successful sign-in leads straight to a cloud read that
  // needs the reader and the comparison.
  InstallCloudRules();
  try {
    SocialManager* social = SocialManager::Instance();
    social->Init();
    social->SocialSignInAuto();
  } catch (const std::exception& e) {
    DebugUtils::LogException(e);
  }
}

bool SocialHandler::ResolveConflict(const ICloudSavedData& opened, const ICloudSavedData& conflicting) {
  const auto* a = dynamic_cast<const GameData*>(&opened);
  const auto* b = dynamic_cast<const GameData*>(&conflicting);
  return a && b && PreferCloud(*a, *b);
}

bool SocialHandler::IsCloudNewer(const ICloudSavedData& downloaded) {
  const auto* cloud = dynamic_cast<const GameData*>(&downloaded);
  if (!cloud) return false;
  GameData& local = PlayerManager::PlayerData().Data();
  DebugUtils::Log("SocialHandler: purchases " + std::to_string(local.PurchaseCount) + "/" + std::to_string(cloud->PurchaseCount) +
                  ", videos " + std::to_string(local.RewardedVideoCount) + "/" + std::to_string(cloud->RewardedVideoCount) +
                  ", chapter " + std::to_string(local.CurrentChapter) + "/" + std::to_string(cloud->CurrentChapter) +
                  ", saves " + std::to_string(local.SaveCount) + "/" + std::to_string(cloud->SaveCount));
  // This changes the live record even when the local copy then wins.
  local._couldSaveTime = TimeUtils::UtcNow();
  return PreferCloud(local, *cloud);
}

// Tuples compare member by member from the left. Local (2, 5, 3, 40) against cloud (2, 6, 1, 10)
// is decided by 5 < 6, so the cloud wins despite its lower chapter and save count. The comparison
// is strict, so equal keys return false.
bool SocialHandler::PreferCloud(const GameData& local, const GameData& cloud) {
  const auto key = [](const GameData& d) {
    return std::make_tuple(d.PurchaseCount, d.RewardedVideoCount, d.CurrentChapter, d.SaveCount, d._couldSaveTime);
  };
  const bool cloudWins = key(local) < key(cloud);
  if (cloudWins) DebugUtils::LogWarning("SocialHandler: the cloud copy is newer");
  return cloudWins;
}
