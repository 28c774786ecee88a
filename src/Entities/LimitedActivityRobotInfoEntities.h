#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "LimitedActivityRobotInfo" table. One row per simulated opponent's identity.
// Columns in key order ("A" first).
#define LimitedActivityRobotInfo_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, Name)

ENTITY_TABLE(LimitedActivityRobotInfo)
