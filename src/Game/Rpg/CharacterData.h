#pragma once
#include <cstdint>
#include <vector>

#include "Game/Rpg/HeroOtherType.h"
#include "Game/Rpg/PersistentState.h"
#include "Runtime/OrderedMap.h"

// The numbers of one fighter of the wave fight (the hero, an enemy, a summon). The fight reads
// a fighter only through the virtual getters: the hero's getters layer equipment, talents,
// blessings and the run's buffs over the stored fields, a summon keeps its HP in the run
// snapshot. The stored fields are lowerCamel so that each can sit beside its getter.
//
// Fighters keep two HP values: logic HP (Hp) changes when a hit is computed, shown HP (HpShown)
// when its visual lands. Neither is floored at 0.
class CharacterData {
 public:
  using StatusMap = Engine::OrderedMap<HeroOtherType, PersistentState>;

  CharacterData() = default;
  CharacterData(const CharacterData&) = default;
  CharacterData& operator=(const CharacterData&) = default;
  virtual ~CharacterData() = default;

  float speed = 0.0f;   // 0 or less: attacks from its place; above 0: an enemy walks up
  float radius = 0.0f;  // the hero's splash radius; a walking enemy's reach
  float hpMax = 0.0f;
  float hp = 0.0f;
  float hpShown = 0.0f;
  float attack = 0.0f;
  float defense = 0.0f;
  std::int32_t attackCombo = 0;       // hits per turn
  std::int32_t extraAttackCombo = 0;  // hits an assassin rolled for the current turn
  float twiceChance = 0.0f;           // chance of a second combo in the same turn
  float criticalChance = 0.0f;
  float criticalDamage = 0.0f;  // damage factor of a critical hit
  float evasion = 0.0f;
  float damageReduction = 0.0f;
  float lifeSteal = 0.0f;
  float damageReturn = 0.0f;
  float blockChance = 0.0f;
  std::int32_t attackCount = 0;  // hero attacks counted toward the next summon
  HeroOtherMap others;           // the row's OtherKey/OtherValue pairs
  StatusMap statuses;            // keys Poison and Freeze
  std::vector<std::vector<float>> otherValues;  // the row's OtherValue arrays, in order (hero only)

  virtual float DamageReduction() const { return damageReduction; }
  virtual std::int32_t AttackCombo() const { return attackCombo; }
  virtual float DamageReturn() const { return damageReturn; }
  // Capped at HpMax(), never floored.
  virtual void SetHp(float value);
  virtual void AddHp(float amount) { SetHp(Hp() + amount); }
  virtual float HpShown() const { return hpShown; }
  virtual StatusMap& Statuses() { return statuses; }
  virtual const StatusMap& Statuses() const { return statuses; }
  virtual float Defense() const { return defense; }
  virtual float DamageAddition() const { return 0.0f; }
  virtual float CriticalChance() const { return criticalChance; }
  virtual float CriticalDamage() const { return criticalDamage; }
  virtual float Hp() const { return hp; }
  // The damage of one blow of this fighter on the defender. K is the chapter's defence
  // coefficient; pierce 1 or more ignores defence. Rolls evasion, block and critical (in that
  // order, every time); `critical` and `blocked` are reported even when the damage is 0.
  virtual float ComputeDamage(const CharacterData& defender, float defenseCoefficient, bool& critical, bool& blocked,
                              float addition, float pierce);
  virtual float Attack() const { return attack; }
  virtual float TwiceChance() const { return twiceChance; }
  virtual float Radius() const { return radius; }
  virtual float BlockChance() const { return blockChance; }
  virtual float LifeSteal() const { return lifeSteal; }
  virtual float Evasion() const { return evasion; }
  // Capped at HpMax(), never floored.
  virtual void SetHpShown(float value);
  virtual float HpMax() const { return hpMax; }
  virtual HeroOtherMap Others() const { return others; }
  virtual float Speed() const { return speed; }

  void RestoreFullHp() { SetHp(HpMax()); }
  bool IsFrozen() const { return Statuses().Contains(HeroOtherType::Freeze); }

 protected:
  // Others/otherValues of a table row; a key repeated in the row keeps its first array.
  void LoadOthers(const std::vector<std::int64_t>& keys, const std::vector<std::vector<float>>& values);
};
