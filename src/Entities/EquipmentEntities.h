#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Equipment" table. One row per piece of equipment.
// Columns in key order ("A" first).
#define Equipment_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, NameLanguage) \
  C(std::int32_t, Quality) \
  C(std::int64_t, SuitID) \
  C(std::int32_t, Pos) \
  C(std::int64_t, QualityStats) \
  C(std::vector<std::int32_t>, ForgeNeed) \
  C(std::string, Image)

ENTITY_TABLE(Equipment)
