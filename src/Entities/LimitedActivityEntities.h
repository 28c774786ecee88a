#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "LimitedActivity" table. One row per limited race; Id is its ActivityIDEnum.
// Columns in key order ("A" first).
#define LimitedActivity_COLUMNS(C, E) \
  E(std::int64_t, Id, ActivityIDEnum) \
  C(std::int32_t, MatchTime) \
  C(std::int32_t, RefreshTime) \
  C(std::int32_t, RobotCount) \
  C(std::vector<std::int32_t>, RobotValue) \
  C(std::int32_t, CompleteCount)

ENTITY_TABLE(LimitedActivity)
