#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ShopDailyCell" table. One row per diamond band of the daily shop: the pools of its six cells.
// Columns in key order ("A" first).
#define ShopDailyCell_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::vector<std::int32_t>, PlayerDiamond) \
  C(std::vector<std::vector<std::int64_t>>, Cell1) \
  C(std::vector<std::vector<std::int64_t>>, Cell2) \
  C(std::vector<std::vector<std::int64_t>>, Cell3) \
  C(std::vector<std::vector<std::int64_t>>, Cell4) \
  C(std::vector<std::vector<std::int64_t>>, Cell5) \
  C(std::vector<std::vector<std::int64_t>>, Cell6)

ENTITY_TABLE(ShopDailyCell)
