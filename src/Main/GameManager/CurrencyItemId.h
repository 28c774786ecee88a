#pragma once
#include <cstdint>

// The item ids of the currencies (items of type Currency).
enum class CurrencyItemId : std::int64_t {
  Diamond = 1,
  Gold = 2,
  Exp = 3,
  BattlePassExp = 4,
};
