#pragma once
#include <cstdint>

// The entry conditions of a timed activity (its row's ConditionType, paired with
// ConditionValue by index). A type not listed here places no condition.
enum class ActivityConditionType : std::int32_t {
  // The game was installed more than ConditionValue days ago.
  RegisterDaysLargeThan = 1,
};
