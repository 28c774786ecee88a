#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Talent" table. One row per talent; Id is its TalentIdType.
// Columns in key order ("A" first).
#define Talent_COLUMNS(C, E) \
  E(std::int64_t, Id, TalentIdType) \
  C(std::int32_t, UnlockNeedLv) \
  C(std::int32_t, Weight) \
  C(std::string, NameLanguage) \
  C(std::int32_t, MaxLv) \
  C(float, EffectPerLv) \
  C(std::string, TipsLanguage) \
  C(std::int64_t, ExtraReward) \
  C(std::string, Image)

ENTITY_TABLE(Talent)
