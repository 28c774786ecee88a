#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "MiniGameRockfall" table. One row per board of a pipe mini game.
// Columns in key order ("A" first).
#define MiniGameRockfall_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Size) \
  C(std::int32_t, Time) \
  C(std::vector<std::int32_t>, Sequence)

ENTITY_TABLE(MiniGameRockfall)
