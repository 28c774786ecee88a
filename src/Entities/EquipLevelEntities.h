#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "EquipLevel" table. One row per equipment slot and slot level.
// Columns in key order ("A" first).
#define EquipLevel_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Pos) \
  C(std::int32_t, Level) \
  C(std::int32_t, ScrollCost) \
  C(std::int32_t, GoldCost) \
  C(std::int32_t, Atk) \
  C(std::int32_t, Hp) \
  C(std::int32_t, Def)

ENTITY_TABLE(EquipLevel)
