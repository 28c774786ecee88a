#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "RpgChapterWave" table. One row per wave of some chapter: its battles (enemy ids per slot) and its loot.
// Columns in key order ("A" first).
#define RpgChapterWave_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::vector<std::vector<std::int64_t>>, Enemies) \
  C(std::int64_t, Loot)

ENTITY_TABLE(RpgChapterWave)
