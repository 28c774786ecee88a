#pragma once
#include <cstdint>

// The three blessings, always walked in this order; the values key the record's blessing maps.
enum class BlessingIndex : std::int32_t {
  Attack = 1,
  Hp = 2,
  Defense = 3,
};
