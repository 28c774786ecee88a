#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"

#include <cstdint>
#include <vector>

#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/PlayerManager.h"

void OpeningActivityManager::MigrateOpeningData(const ActivityConfigEntity& config) {
  GameDataProxy& data = PlayerManager::PlayerData();
  const std::int64_t id = config.Id;
  data.ActivityIdVersionMap().Set(id, data.ActivityVersion());
  data.ActivityIdStartTimeMap().Set(id, data.ActivityStartTime());
  try {
    data.ActivityIdEndTimeMap().Set(id, data.ActivityStartTime().AddDays(config.DurationDays));
  } catch (const std::exception& e) {
    // A start near the calendar's end cannot take the duration; the window then ends there.
    DebugUtils::LogWarning(std::string("OpeningActivityManager: end of the migrated window out of range: ") + e.what());
    data.ActivityIdEndTimeMap().Set(id, Engine::DateTime::MaxValue());
  }
  // Copied first: the old maps must not change while the new ones are written.
  const auto tasks = data.ActivityTaskDetailMap().Entries();
  for (const auto& [uid, task] : tasks) {
    std::vector<std::int64_t> record;
    for (std::size_t i = 0; i < 3; ++i) record.push_back(i < task.size() ? task[i] : 0);
    record.push_back(id);
    data.ActivityTaskUidMap().Set(uid, record);
  }
  const auto packs = data.ActivityPackMap().Entries();
  for (const auto& [uid, count] : packs) {
    data.ActivityPackUidMap().Set(uid, std::vector<std::int64_t>{id, count});
  }
  const auto boxes = data.ActivityBoxMap().Entries();
  for (const auto& [uid, claimed] : boxes) {
    data.ActivityBoxUidMap().Set(uid, std::vector<std::int64_t>{id, claimed ? 1 : 0});
  }
  RebuildRecords();
}
