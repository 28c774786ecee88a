#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "LimitedActivityRobotValue" table. One row per progress curve of a simulated opponent.
// Columns in key order ("A" first).
#define LimitedActivityRobotValue_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::vector<std::vector<std::int32_t>>, Limits) \
  C(float, CatchPct)

ENTITY_TABLE(LimitedActivityRobotValue)
