#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "RpgClawBall" table. One row per wave number: the balls and gems that wave adds to the claw board.
// Columns in key order ("A" first).
#define RpgClawBall_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::vector<std::int32_t>, BallNum) \
  C(std::vector<std::int32_t>, GemNum) \
  C(std::vector<std::int32_t>, GemWeight)

ENTITY_TABLE(RpgClawBall)
