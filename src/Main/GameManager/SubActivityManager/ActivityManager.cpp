#include "Main/GameManager/SubActivityManager/ActivityManager.h"

#include <utility>

#include "Framework/Managers/EntityManager.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"

ActivityManager::~ActivityManager() = default;

void ActivityManager::Awake() { DontDestroyOnLoad(gameObject()); }

void ActivityManager::CreateActivities() {
  if (created_) return;
  CreateActivities(EntityManager::InstanceRef().TableOrEmpty<ActivityConfigEntities>().Data);
}

void ActivityManager::CreateActivities(const std::vector<ActivityConfigEntity>& rows) {
  activities_ = {};
  created_ = true;
  for (const auto& row : rows) {
    auto activity = MakeActivity(row.Id);
    if (!activity) continue;
    activity->Init(row);
    if (!activities_.Insert(row.Id, std::move(activity))) {
      DebugUtils::LogError("ActivityManager: a second configuration row for activity " + std::to_string(row.Id));
    }
  }
}

std::unique_ptr<SubActivityManager> ActivityManager::MakeActivity(std::int64_t id) {
  switch (static_cast<ActivityIDEnum>(id)) {
    case ActivityIDEnum::Opening:
      return std::make_unique<OpeningActivityManager>();
    default:
      // The other kinds are not built yet; their rows are skipped as an unknown id is.
      return nullptr;
  }
}

void ActivityManager::AddActivityTaskProgress(ActivityTaskType type, std::int32_t amount,
                                              const std::vector<std::int64_t>& /*parameters*/) {
  GameChapterData& run = GameChapterDataManager::data;
  if (run.isInGame && run.TriggeredActivityTasks) {
    // Applied with the run's hero when the run ends; a trial run is not the player's own.
    if (!run.isTryHero) run.AddActivityTask(type, amount);
    return;
  }
  // The kinds take their share of the event with their own task rules; none does yet.
  PlayerManager::PlayerData().Persist(false);
}

SubActivityManager* ActivityManager::GetSubActivity(ActivityIDEnum id) { return FindSubActivity(static_cast<std::int64_t>(id)); }

SubActivityManager* ActivityManager::FindSubActivity(std::int64_t id) {
  // Asked before the start-up created them (the data migration runs one frame after start).
  CreateActivities();
  auto* found = activities_.Find(id);
  return found ? found->get() : nullptr;
}
