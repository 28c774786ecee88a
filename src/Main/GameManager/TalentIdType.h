#pragma once
#include <cstdint>

// The talents; a talent row's Id is its member value.
enum class TalentIdType : std::int64_t {
  EquipCurrency = 1,
  Diamond = 2,
  HeroLevelUpMedal = 3,
  AtkMaxRate = 4,
  HpMaxRate = 5,
  DefMaxRate = 6,
  DamageReduction = 7,
  EndWaveHeal = 8,
  CriticalChance = 9,
  CriticalDamage = 10,
  Evasion = 11,
  ExtraGold = 12,
  ExtraEquipCurrency = 13,
  StartCurrency = 14,
  StartRogueBuff = 15,
};
