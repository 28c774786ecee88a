#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Protagonist" table. One row per player level; NeedExp is cumulative.
// Columns in key order ("A" first).
#define Protagonist_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, NeedExp)

ENTITY_TABLE(Protagonist)
