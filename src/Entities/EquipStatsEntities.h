#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "EquipStats" table. One row per stat bonus of equipment or suits.
// Columns in key order ("A" first).
#define EquipStats_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  E(std::int32_t, Type, EquipStatType) \
  C(float, Stat1) \
  C(float, Stat2) \
  C(std::string, TextLang)

ENTITY_TABLE(EquipStats)
