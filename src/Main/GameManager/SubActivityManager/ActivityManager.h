#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Entities/ActivityConfigEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/SubActivityManager/ActivityIDEnum.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/OrderedMap.h"

// The registry of the timed activities: one activity object per row of the activity
// configuration table, in table order, reached by its id. Only the registry exists so far; the
// kinds other than the opening event are added with their own work.
class ActivityManager : public SingletonComponent<ActivityManager> {
 public:
  ActivityManager() = default;
  // The activities are owned here once; a cloned object builds its own.
  ActivityManager(const ActivityManager&) = delete;
  ActivityManager& operator=(const ActivityManager&) = delete;
  ~ActivityManager() override;

  // Creates the activity objects from the table; nothing when they exist already.
  void CreateActivities();
  // As CreateActivities, from these rows (tests, tools); replaces what exists.
  void CreateActivities(const std::vector<ActivityConfigEntity>& rows);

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
