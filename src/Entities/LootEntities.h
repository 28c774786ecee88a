#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Loot" table. One row per loot: items always given and up to five random groups.
// Columns in key order ("A" first).
#define Loot_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int32_t, GoldMultis) \
  C(std::int32_t, LootType) \
  C(std::vector<std::vector<std::int64_t>>, BasicLoot) \
  C(std::vector<std::vector<std::int64_t>>, RandomLoot1) \
  C(float, RandomProb1) \
  C(std::vector<std::vector<std::int64_t>>, RandomLoot2) \
  C(float, RandomProb2) \
  C(std::vector<std::vector<std::int64_t>>, RandomLoot3) \
  C(float, RandomProb3) \
  C(std::vector<std::vector<std::int64_t>>, RandomLoot4) \
  C(float, RandomProb4) \
  C(std::vector<std::vector<std::int64_t>>, RandomLoot5) \
  C(float, RandomProb5)

ENTITY_TABLE(Loot)
