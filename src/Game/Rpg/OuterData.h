#pragma once

// Stat bonuses from outside the run: a hero holds one filled from its equipment and one from
// its talents. Flat values add to the level's numbers, rates to the level's percentages.
struct OuterData {
  float HpMax = 0.0f;
  float HpMaxRate = 0.0f;
  float Attack = 0.0f;
  float AttackRate = 0.0f;
  float Defense = 0.0f;
  float DefenseRate = 0.0f;
  float TwiceChance = 0.0f;
  float CriticalChance = 0.0f;
  float CriticalDamage = 0.0f;
  float Evasion = 0.0f;
  float DamageReduction = 0.0f;
  float LifeSteal = 0.0f;
  float DamageReturn = 0.0f;

  bool operator==(const OuterData&) const = default;
};
