#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "BuffRefresh" table. The white-ball price of the n-th refresh of a buff choice.
// Columns in key order ("A" first).
#define BuffRefresh_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, BallNum)

ENTITY_TABLE(BuffRefresh)
