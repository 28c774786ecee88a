#include "Main/Event/EventDispatcher.h"

#include <vector>

#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"

void EventDispatcher::OnHeroLevelUp(std::int64_t /*heroId*/) {
  ActivityManager::Instance()->AddActivityTaskProgress(ActivityTaskType::HeroLvTo, 1, {});
}
