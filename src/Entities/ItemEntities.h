#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Item" table. One row per reward item; Type says what granting it does.
// Columns in key order ("A" first).
#define Item_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, NameLanguage) \
  C(std::int32_t, Quality) \
  C(std::int32_t, BackColor) \
  C(std::string, Icon) \
  C(std::string, TipsLanguage) \
  E(std::int32_t, Type, ItemType) \
  C(std::int64_t, RelatedID)

ENTITY_TABLE(Item)
