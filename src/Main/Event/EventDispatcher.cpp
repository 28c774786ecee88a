#include "Main/Event/EventDispatcher.h"

#include <vector>

#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"

void EventDispatcher::OnHeroLevelUp(std::int64_t /*heroId*/) {
  ActivityManager::Instance()->AddActivityTaskProgress(ActivityTaskType::HeroLvTo, 1, {});
}

void EventDispatcher::OnEquipMerge(std::int32_t n) {
  BattlePassManager::Instance()->AddPassTaskProgress(BattlePassTaskType::EquipMerge, n, {});
  ActivityManager::Instance()->AddActivityTaskProgress(ActivityTaskType::UpEquip, n, {});
}
