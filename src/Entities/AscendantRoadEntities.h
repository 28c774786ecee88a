#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "AscendantRoad" table. One row per step of the ladder.
// Columns in key order ("A" first).
#define AscendantRoad_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Group) \
  C(float, Price) \
  C(std::int64_t, LootId) \
  C(std::int64_t, PurchaseId)

ENTITY_TABLE(AscendantRoad)
