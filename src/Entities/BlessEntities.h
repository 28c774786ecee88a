#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Bless" table. The blessing levels 0, 1, 2, ... in table order; Id is not read.
// Columns in key order ("A" first).
#define Bless_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, NeedRV) \
  C(float, BuffValue)

ENTITY_TABLE(Bless)
