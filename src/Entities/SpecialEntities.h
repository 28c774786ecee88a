#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Special" table. One row per special event of the claw board.
// Columns in key order ("A" first).
#define Special_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  E(std::int32_t, Type, SpecialType) \
  C(std::int32_t, Param) \
  C(std::int32_t, Weight)

ENTITY_TABLE(Special)
