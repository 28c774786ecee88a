#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Purchase" table. One row per store product.
// Columns in key order ("A" first).
#define Purchase_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, Name) \
  C(std::string, NameLanguage) \
  C(std::string, ProductId) \
  C(std::int64_t, LootId) \
  E(std::int32_t, ProductType, ProductType) \
  E(std::int32_t, RewardType, RewardType) \
  C(float, USPrice)

ENTITY_TABLE(Purchase)
