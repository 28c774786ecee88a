#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ShopGold" table. One row per gold offer.
// Columns in key order ("A" first).
#define ShopGold_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Cost) \
  C(std::int32_t, limit) \
  C(float, Gold) \
  C(float, Multi) \
  C(std::string, Image)

ENTITY_TABLE(ShopGold)
