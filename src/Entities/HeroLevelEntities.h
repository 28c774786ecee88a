#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "HeroLevel" table. One row per hero and level: Id is the hero, Sid the level, so rows are keyed by the pair.
// Columns in key order ("A" first).
#define HeroLevel_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int64_t, Sid) \
  C(float, HpMax) \
  C(float, Attack) \
  C(float, Defense) \
  C(std::int32_t, ShardCost) \
  C(std::int32_t, MedalCost) \
  C(float, HpPercent) \
  C(float, AttackPercent) \
  C(float, DefensePercent)

ENTITY_TABLE(HeroLevel, "Id", "Sid")
