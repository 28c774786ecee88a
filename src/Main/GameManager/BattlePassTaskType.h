/*
 * Links code to the task table by number, so existing values must stay put; each ByHero kind is a
 * separate type with its own plain counterpart.
 */
#pragma once
#include <cstdint>

// What a battle-pass task counts (a task row's Type).
enum class BattlePassTaskType : std::int32_t {
  PassChapter = 1,
  BeatEnemy = 2,
  PassWave = 3,
  EquipLevelUp = 4,
  Talent = 5,
  EquipMerge = 6,
  RewardVideo = 7,
  BuyBuff = 8,
  CostBall = 9,
  CostGem = 10,
  OpenKeyBox = 11,
  PassChapterByHero = 12,
  BeatEnemyByHero = 13,
  PassWaveByHero = 14,
  RerollTask = 15,
  RefreshBuff = 16,
  BeatBoss = 17,
  EnterChapter = 18,
  GotGem = 19,
  BeatBossByHero = 20,
  GotGemByHero = 21,
  CostBallByHero = 22,
};
