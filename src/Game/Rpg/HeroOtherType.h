#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/OrderedMap.h"

// The special abilities of fighters (a table row's OtherKey) and the keys of their status maps.
enum class HeroOtherType : std::int32_t {
  Poison = 1,
  Freeze = 2,
  Summon = 3,
  Assassin = 4,
  DamageAll = 5,
};

// Ability or buff arrays by kind, walked in insertion order like the tables list them.
using HeroOtherMap = Engine::OrderedMap<HeroOtherType, std::vector<float>>;

// Element i of the key's array; 0 when the key or the element is missing.
inline float HeroOtherValue(const HeroOtherMap& map, HeroOtherType key, std::size_t i) {
  const std::vector<float>* values = map.Find(key);
  return values && i < values->size() ? (*values)[i] : 0.0f;
}
