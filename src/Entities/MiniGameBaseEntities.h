#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "MiniGameBase" table. One row per mini game: its kind and its floors or board.
// Columns in key order ("A" first).
#define MiniGameBase_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  E(std::int32_t, Type, MiniGameType) \
  C(std::vector<std::int64_t>, Stages)

ENTITY_TABLE(MiniGameBase)
