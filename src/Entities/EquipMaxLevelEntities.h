#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "EquipMaxLevel" table. One row per equipment quality: the slot level cap.
// Columns in key order ("A" first).
#define EquipMaxLevel_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, MaxLv)

ENTITY_TABLE(EquipMaxLevel)
