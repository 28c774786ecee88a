#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ShopDiamond" table. One row per diamond offer: free ad offers (limit above 0) and store packs.
// Columns in key order ("A" first).
#define ShopDiamond_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int64_t, PurchaseID) \
  C(std::int32_t, limit) \
  C(std::int32_t, Diamond) \
  C(float, Multi) \
  C(std::string, Image)

ENTITY_TABLE(ShopDiamond)
