/*
 * Numbers the kinds of progress a task can track; OpeningActivityManager casts a row's Task value
 * straight to them.
 */
#pragma once
#include <cstdint>

// What an activity task counts.
enum class ActivityTaskType : std::int32_t {
  EnterGame = 1,
  PassChapter = 2,
  HeroLvTo = 3,
  DailyBuyItem = 4,
  OpenEquipBox = 5,
  Talent = 6,
  EquipLevelUp = 7,
  UpEquip = 8,
  GetBlessing = 9,
  RefreshBuff = 10,
  BeatEnemy = 11,
  NumEquipLvTo = 12,
  GotGem = 13,
  BeatBoss = 14,
};
