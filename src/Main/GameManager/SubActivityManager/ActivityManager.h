#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Entities/ActivityConfigEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/SubActivityManager/ActivityIDEnum.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/OrderedMap.h"

// The registry of the timed activities: one activity object per row of the activity
// configuration table, in table order, reached by its id. Only the registry exists so far; the
// kinds other than the opening event are added with their own work.
class ActivityManager : public SingletonComponent<ActivityManager> {
 public:
  // The last run's result as the activities see it: 1 won, -1 lost, 0 nothing pending. Set
  // with the chapter's own copy; the battle page clears it once shown.
  static inline std::int32_t PrevResult = 0;

  ActivityManager() = default;
  // The activities are owned here once; a cloned object builds its own.
  ActivityManager(const ActivityManager&) = delete;
  ActivityManager& operator=(const ActivityManager&) = delete;
  ~ActivityManager() override;

  // Creates the activity objects from the table; nothing when they exist already.
  void CreateActivities();
  // As CreateActivities, from these rows (tests, tools); replaces what exists.
  void CreateActivities(const std::vector<ActivityConfigEntity>& rows);

  // The entry of every activity task event. During a run it is summed into the run's buffer,
  // without the parameters (a trial run counts nothing); otherwise every activity gets it at
  // once and the record is persisted.
  void AddActivityTaskProgress(ActivityTaskType type, std::int32_t amount, const std::vector<std::int64_t>& parameters);

  // Never fails: null when no activity has the id.
  SubActivityManager* GetSubActivity(ActivityIDEnum id);
  SubActivityManager* FindSubActivity(std::int64_t id);
  // The activity as kind T; null when it is absent or of another kind.
  template <class T>
  T* GetActivity(ActivityIDEnum id) {
    return dynamic_cast<T*>(GetSubActivity(id));
  }

 protected:
  void Awake() override;

 private:
  static std::unique_ptr<SubActivityManager> MakeActivity(std::int64_t id);

  bool created_ = false;
  Engine::OrderedMap<std::int64_t, std::unique_ptr<SubActivityManager>> activities_;
};
