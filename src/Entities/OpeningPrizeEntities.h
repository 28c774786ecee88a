#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "OpeningPrize" table. One row per score prize of the opening event.
// Columns in key order ("A" first).
#define OpeningPrize_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, NeedScore) \
  C(std::vector<std::int64_t>, Reward)

ENTITY_TABLE(OpeningPrize)
