#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "LimitedActivityRankReward" table. One row per race and final rank.
// Columns in key order ("A" first).
#define LimitedActivityRankReward_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  E(std::int32_t, ActivityId, ActivityIDEnum) \
  C(std::int32_t, Rank) \
  C(std::int64_t, LootID)

ENTITY_TABLE(LimitedActivityRankReward)
