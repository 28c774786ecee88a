#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ActivityConfig" table. One row per activity; Id is its ActivityIDEnum.
// Columns in key order ("A" first).
#define ActivityConfig_COLUMNS(C, E) \
  E(std::int64_t, Id, ActivityIDEnum) \
  C(std::int32_t, Version) \
  C(std::string, Name) \
  C(std::string, Icon) \
  C(std::int32_t, SpineIndex) \
  C(Engine::DateTime, StartTime) \
  C(Engine::DateTime, EndTime) \
  C(std::int32_t, DurationDays) \
  C(std::int32_t, Open) \
  C(std::int32_t, Loop) \
  C(std::int32_t, IntervalDays) \
  C(std::vector<std::int32_t>, ConditionType) \
  C(std::vector<std::int32_t>, ConditionValue)

ENTITY_TABLE(ActivityConfig)
