#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ShopDailyPool" table. One row per goods entry of a daily-shop pool.
// Columns in key order ("A" first).
#define ShopDailyPool_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Pool) \
  C(std::int64_t, ItemId) \
  C(std::int32_t, cnt) \
  C(std::int32_t, OriginalPrice) \
  C(std::int32_t, Weight)

ENTITY_TABLE(ShopDailyPool)
