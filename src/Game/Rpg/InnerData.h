#pragma once
#include <cstdint>

#include "Framework/Common/RecordField.h"
#include "Game/Rpg/HeroOtherType.h"

// The totals of the run's buffs. One instance lives in the run snapshot (its BuffData), so the
// totals survive a resume; the hero's getters read it live.
// The one list of its fields, in stored order: (type, name, default). The maps hold arrays of
// one element for the buffs (element 0 is the total).
#define INNER_DATA_FIELDS(F)                \
  F(float, HpMaxRate, 0.0f)                 \
  F(float, AttackRate, 0.0f)                \
  F(float, DefenseRate, 0.0f)               \
  F(std::int32_t, AttackCombo, 0)           \
  F(float, TwiceChance, 0.0f)               \
  F(float, CriticalChance, 0.0f)            \
  F(float, CriticalDamage, 0.0f)            \
  F(float, Evasion, 0.0f)                   \
  F(float, DamageReduction, 0.0f)           \
  F(float, LifeSteal, 0.0f)                 \
  F(float, DamageReturn, 0.0f)              \
  F(float, RadiusRate, 0.0f)                \
  F(float, DamageAddition, 0.0f)            \
  F(float, BlockChance, 0.0f)               \
  F(HeroOtherMap, Others, {})               \
  F(HeroOtherMap, OthersRate, {})           \
  F(HeroOtherMap, OthersExtra, {})

struct InnerData {
  INNER_DATA_FIELDS(CLAWRUN_RECORD_FIELD)

  bool operator==(const InnerData&) const = default;
};
