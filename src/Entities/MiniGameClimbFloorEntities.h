#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "MiniGameClimbFloor" table. One row per floor of a tower mini game.
// Columns in key order ("A" first).
#define MiniGameClimbFloor_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::vector<std::vector<float>>, Left) \
  C(std::vector<std::vector<float>>, right)

ENTITY_TABLE(MiniGameClimbFloor)
