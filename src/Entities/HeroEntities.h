#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "Hero" table. One row per hero; HpMax, Attack and Defense come from its HeroLevel rows.
// Columns in key order ("A" first).
#define Hero_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, NameLang) \
  C(std::int64_t, SpineId) \
  C(std::string, HeadImage) \
  C(std::string, LockedHeadImage) \
  C(std::string, HeadRoundImage) \
  C(std::int32_t, CurrencyCost) \
  C(std::int32_t, BuyCost) \
  C(float, Speed) \
  C(float, Radius) \
  C(std::int32_t, AttackCombo) \
  C(float, TwiceChance) \
  C(float, CriticalChance) \
  C(float, CriticalDamage) \
  C(float, Evasion) \
  C(float, DamageReduction) \
  C(float, LifeSteal) \
  C(float, DamageReturn) \
  E(std::vector<std::int64_t>, OtherKey, HeroOtherType) \
  C(std::vector<std::vector<float>>, OtherValue) \
  C(std::string, ImageName)

ENTITY_TABLE(Hero)
