#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Enemy" table. One row per enemy kind with its fighter stats.
// Columns in key order ("A" first).
#define Enemy_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, Name) \
  C(std::int64_t, SpineId) \
  C(float, Speed) \
  C(float, Radius) \
  C(float, HpMax) \
  C(float, Attack) \
  C(float, Defense) \
  C(std::int32_t, AttackCombo) \
  C(float, TwiceChance) \
  C(float, CriticalChance) \
  C(float, CriticalDamage) \
  C(float, Evasion) \
  C(float, DamageReduction) \
  C(float, LifeSteal) \
  C(float, DamageReturn) \
  E(std::vector<std::int64_t>, OtherKey, HeroOtherType) \
  C(std::vector<std::vector<float>>, OtherValue)

ENTITY_TABLE(Enemy)
