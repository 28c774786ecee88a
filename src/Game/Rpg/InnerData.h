#pragma once
#include <cstdint>

#include "Game/Rpg/HeroOtherType.h"

// The totals of the run's buffs. One instance lives in the run snapshot (its BuffData), so the
// totals survive a resume; the hero's getters read it live.
struct InnerData {
  float HpMaxRate = 0.0f;
  float AttackRate = 0.0f;
  float DefenseRate = 0.0f;
  std::int32_t AttackCombo = 0;
  float TwiceChance = 0.0f;
  float CriticalChance = 0.0f;
  float CriticalDamage = 0.0f;
  float Evasion = 0.0f;
  float DamageReduction = 0.0f;
  float LifeSteal = 0.0f;
  float DamageReturn = 0.0f;
  float RadiusRate = 0.0f;
  float DamageAddition = 0.0f;
  float BlockChance = 0.0f;
  // Arrays of one element for the buffs (element 0 is the total).
  HeroOtherMap Others;
  HeroOtherMap OthersRate;
  HeroOtherMap OthersExtra;

  bool operator==(const InnerData&) const = default;
};
