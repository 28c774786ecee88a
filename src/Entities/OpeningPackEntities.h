#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "OpeningPack" table. One row per pack of the opening event.
// Columns in key order ("A" first).
#define OpeningPack_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Day) \
  C(std::int32_t, Type) \
  C(std::int64_t, LootId) \
  C(std::int32_t, Diamonds) \
  C(std::int64_t, PurchaseId) \
  C(std::string, packname) \
  C(std::int32_t, multiply)

ENTITY_TABLE(OpeningPack)
