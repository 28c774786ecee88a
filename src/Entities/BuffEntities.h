#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Buff" table. One row per roguelike buff of the run's buff pool.
// Columns in key order ("A" first).
#define Buff_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::int64_t, Type) \
  E(std::int32_t, BuffEnum, BuffType) \
  C(float, Effect) \
  C(std::string, BuffNameLanguage) \
  C(std::int32_t, Quality) \
  C(std::int32_t, MaxLv) \
  C(std::string, DescLanguage) \
  C(std::vector<std::vector<std::int32_t>>, Cost) \
  C(std::int32_t, Weight) \
  C(std::string, Image)

ENTITY_TABLE(Buff)
