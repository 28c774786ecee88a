#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "TalentCost" table. One row per talent draw; Id n is the n-th draw.
// Columns in key order ("A" first).
#define TalentCost_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, NeedLevel) \
  C(std::int32_t, NeedGold)

ENTITY_TABLE(TalentCost)
