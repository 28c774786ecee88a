#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "Entities/BuffEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Game/Rpg/CharacterData.h"
#include "Game/Rpg/InnerData.h"
#include "Game/Rpg/OuterData.h"
#include "Game/Rpg/RvData.h"
#include "Main/GameManager/EquipStatType.h"
#include "Main/GameManager/TalentIdType.h"
#include "Runtime/OrderedMap.h"

// The hero's numbers, in three layers: its table row and level (base), the bonuses from outside
// the run (equipment and talents, then blessings) and the run's buffs, read live from the run
// snapshot at every call. The Outer getters stop before blessings and buffs: the menus show
// them. The hero's logic HP lives in the snapshot, so it survives a resume.
class HeroData : public CharacterData {
 public:
  // Special equipment stats: the summed first and second values per type.
  using EquipStatMap = Engine::OrderedMap<EquipStatType, std::array<float, 2>>;
  // Talent effects that are not plain stats.
  using TalentStatMap = Engine::OrderedMap<TalentIdType, float>;

  HeroData() = default;

  float HpPercent = 0.0f;
  float AttackPercent = 0.0f;
  float DefensePercent = 0.0f;
  OuterData EquipBonus;
  OuterData TalentBonus;
  RvData BlessingBonus;
  EquipStatMap EquipStats;
  std::int64_t SuitId = 0;  // the complete equipment suit (0: none)
  TalentStatMap TalentStats;

  // Once per hero: the row's stats and the level's numbers and percentages.
  void LoadBase(const HeroEntity& hero, const HeroLevelEntity& level);
  // The bonus layers, read once per fight set-up (not on a trial).
  void LoadEquipmentBonus();
  void LoadTalentBonus();
  void LoadBlessingBonus();

  // The run's buff totals: the snapshot's, or an empty scratch record (not kept) when the
  // snapshot has none.
  static InnerData& RunBuffs();
  // A taken buff, written into the run's totals (and its other effects into the run's stats).
  static void ApplyRunBuff(const BuffEntity& buff);
  // A special equipment stat that raises the run's totals.
  static void ApplyEquipStat(EquipStatType type, std::span<const float> values);

  bool IsAssassin() const;
  // At the start of every hero turn: an assassin rolls its extra hits for the turn.
  void RollAssassinCombo();
  // Counts one attack; true when a summon is due (the count then starts again).
  bool CountAttackForSummon();
  // (attack rate, HP rate) of a new summon.
  std::pair<float, float> GetSummonRates() const;

  float DamageReduction() const override;
  std::int32_t AttackCombo() const override;
  float DamageReturn() const override;
  void SetHp(float value) override;
  float Defense() const override;
  float DamageAddition() const override;
  float CriticalChance() const override;
  float CriticalDamage() const override;
  float Hp() const override;
  // A frozen defender may be shattered outright (the run's freeze-kill chance: a critical hit
  // of all its HP, past evasion, block, defence and reduction); else the common blow.
  float ComputeDamage(const CharacterData& defender, float defenseCoefficient, bool& critical, bool& blocked,
                      float addition, float pierce) override;
  float Attack() const override;
  float TwiceChance() const override;
  float Radius() const override;
  float BlockChance() const override;
  float LifeSteal() const override;
  float Evasion() const override;
  float HpMax() const override;
  // A new map per call: the hero's own arrays raised by the run's Others and OthersRate.
  HeroOtherMap Others() const override;

  virtual float OuterDamageReduction() const;
  virtual float OuterCriticalChance() const;
  virtual float OuterEvasion() const;
  virtual float OuterDefense() const;
  virtual float OuterHpMax() const;
  virtual float OuterLifeSteal() const;
  virtual float OuterAttack() const;
  virtual float OuterTwiceChance() const;
  virtual float OuterDamageReturn() const;
  virtual float OuterCriticalDamage() const;
};
