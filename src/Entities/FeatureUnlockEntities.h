#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "FeatureUnlock" table. One row per unlock rule of a feature; rows are matched by FeatureType.
// Columns in key order ("A" first).
#define FeatureUnlock_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  E(std::int32_t, FeatureType, FeatureType) \
  C(std::string, Image) \
  C(std::string, NameLang) \
  E(std::vector<std::int32_t>, UnlockType, FeatureUnlockType) \
  C(std::vector<std::int32_t>, UnlockNumber)

ENTITY_TABLE(FeatureUnlock)
