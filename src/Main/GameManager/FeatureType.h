#pragma once
#include <cstdint>

// The menu features that open step by step. The values are stored in the record and the tables.
enum class FeatureType : std::int32_t {
  Battle = 0,
  Equip = 1,
  Talent = 2,
  Hero = 3,
  Shop = 4,
  Blessing = 5,
};
