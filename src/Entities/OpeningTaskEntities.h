#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "OpeningTask" table. One row per task of the opening event.
// Columns in key order ("A" first).
#define OpeningTask_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, Day) \
  E(std::int32_t, Task, ActivityTaskType) \
  C(std::string, Description) \
  C(std::int32_t, Param1) \
  C(std::int32_t, Param2) \
  C(std::int64_t, Reward)

ENTITY_TABLE(OpeningTask)
