#pragma once
#include <cstdint>

// The kinds of haptic feedback a control can give.
enum class FeedbackType : std::int32_t {
  LightImpact = 0,
  MediumImpact = 1,
  HeavyImpact = 2,
  Selection = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
};
