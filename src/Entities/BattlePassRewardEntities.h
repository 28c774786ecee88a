#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "BattlePassReward" table. One row per level of a battle-pass period; level -1 is the overflow box.
// Columns in key order ("A" first).
#define BattlePassReward_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int64_t, BPPeriod) \
  C(std::int32_t, level) \
  C(std::int32_t, NeedEXP) \
  C(std::int32_t, PurchaseGem) \
  C(std::int64_t, FreeLoot) \
  C(std::int64_t, SilverLoot) \
  C(std::int64_t, DiamondLoot)

ENTITY_TABLE(BattlePassReward)
