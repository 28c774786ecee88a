#include "Game/Rpg/CharacterData.h"

#include <algorithm>

#include "Framework/Utils/RandomUtils.h"
#include "Game/Rpg/DamageCalculator.h"

void CharacterData::SetHp(float value) { hp = std::min(value, HpMax()); }

void CharacterData::SetHpShown(float value) { hpShown = std::min(value, HpMax()); }

float CharacterData::ComputeDamage(const CharacterData& defender, float defenseCoefficient, bool& critical,
                                   bool& blocked, float addition, float pierce) {
  DamageCalculator::Rolls rolls;
  rolls.evaded = RandomUtils::Chance(defender.Evasion());
  rolls.blocked = RandomUtils::Chance(defender.BlockChance());
  rolls.critical = RandomUtils::Chance(CriticalChance());
  critical = rolls.critical;
  blocked = rolls.blocked;

  DamageCalculator::Blow blow;
  blow.attack = Attack();
  blow.criticalDamage = CriticalDamage();
  blow.defense = defender.Defense();
  blow.damageReduction = defender.DamageReduction();
  blow.defenseCoefficient = defenseCoefficient;
  blow.addition = addition;
  blow.pierce = pierce;
  return DamageCalculator::Damage(blow, rolls);
}

void CharacterData::LoadOthers(const std::vector<std::int64_t>& keys, const std::vector<std::vector<float>>& values) {
  const std::size_t n = std::min(keys.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) {
    others.Insert(static_cast<HeroOtherType>(keys[i]), values[i]);
  }
}
