#pragma once
#include <cstdint>

// The battle currencies. White is paid for balls; Red, Blue and Green for the three gem kinds.
enum class BuffCurrency : std::int32_t {
  Special = -1,
  Red = 1,
  Blue = 2,
  Green = 3,
  White = 9,
};
