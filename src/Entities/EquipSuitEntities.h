#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "EquipSuit" table. One row per equipment suit.
// Columns in key order ("A" first).
#define EquipSuit_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, SuitNeedNum) \
  C(std::int32_t, SuitStat) \
  C(std::string, SuitLang) \
  C(std::string, Image)

ENTITY_TABLE(EquipSuit)
