/*
 * Combines a hero's stats from layers: LoadBase copies the table row and level, the bonus loaders
 * pass their own records to the managers, and the getters work out each total anew on every call.
 * The run layer comes from RunBuffs, which refers into the shared snapshot, so a buff written
 * there shows in the next getter call. The run getters build on the Outer ones, and SetHp caps
 * with HpMax, so the loads have to come before HP is set.
 */
#include "Game/Rpg/HeroData.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Framework/Utils/RandomUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/Rogue/RogueManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/TalentManager.h"

namespace {

GameChapterData& Snapshot() { return GameChapterDataManager::data; }

bool HasNonEmpty(const HeroOtherMap& map, HeroOtherType key) {
  const std::vector<float>* values = map.Find(key);
  return values && !values->empty();
}

// Rows may be missing or short; such a cell reads as 0, which means no weight in the combo roll
// and no rate for a summon.
float ElementOf(const std::vector<std::vector<float>>& rows, std::size_t row, std::size_t column) {
  if (row >= rows.size() || column >= rows[row].size()) return 0.0f;
  return rows[row][column];
}

}  // namespace

void HeroData::LoadBase(const HeroEntity& hero, const HeroLevelEntity& level) {
  speed = hero.Speed;
  radius = hero.Radius;
  attackCombo = hero.AttackCombo;
  twiceChance = hero.TwiceChance;
  criticalChance = hero.CriticalChance;
  criticalDamage = hero.CriticalDamage;
  evasion = hero.Evasion;
  damageReduction = hero.DamageReduction;
  lifeSteal = hero.LifeSteal;
  damageReturn = hero.DamageReturn;
  hpMax = level.HpMax;
  attack = level.Attack;
  defense = level.Defense;
  HpPercent = level.HpPercent;
  AttackPercent = level.AttackPercent;
  DefensePercent = level.DefensePercent;
  LoadOthers(hero.OtherKey, hero.OtherValue);
  // The rows are also kept whole, because the combo roll and the summon count index them by row
  // and column. They are appended, so a second load on this object would add to the first one's
  // rows.
  otherValues.insert(otherValues.end(), hero.OtherValue.begin(), hero.OtherValue.end());
}

void HeroData::LoadEquipmentBonus() { EquipManager::Instance()->SumEquipStats(EquipBonus, EquipStats, SuitId); }

void HeroData::LoadTalentBonus() { TalentManager::Instance()->ApplyTalents(TalentBonus, TalentStats); }

void HeroData::LoadBlessingBonus() { BlessingManager::Instance()->ApplyBlessings(BlessingBonus); }

InnerData& HeroData::RunBuffs() {
  if (Snapshot().BuffData) return *Snapshot().BuffData;
  // Writes into it are dropped on purpose: without a snapshot there is no run to keep them.
  static InnerData scratch;
  // Reset on every call, so totals written through an earlier reference do not show up in this
  // one; both refer to the same object.
  scratch = InnerData{};
  return scratch;
}

void HeroData::ApplyRunBuff(const BuffEntity& buff) {
  static RogueManager::BuffStatMap scratchStats;
  RogueManager::BuffStatMap* stats = &scratchStats;
  // Totals and stats are separate optional parts of the snapshot, so each falls back to scratch on
  // its own. The scratch map is emptied so one buff's effects do not reach the next.
  if (Snapshot().BuffStats) {
    stats = &*Snapshot().BuffStats;
  } else {
    scratchStats.Clear();
  }
  RogueManager::ApplyBuff(RunBuffs(), *stats, buff);
}

void HeroData::ApplyEquipStat(EquipStatType type, std::span<const float> values) {
  EquipManager::ApplySpecialEquipStat(RunBuffs(), type, values);
}

bool HeroData::IsAssassin() const { return HasNonEmpty(others, HeroOtherType::Assassin); }

// Weighted pick over otherValues: column 0 is a hit count, column 1 its weight. With weights 50,
// 30 and 20 the sum is 100; a draw of 50 does not pick row 0, since 50 > 50 is false, but picks
// row 1 at 80. The run's bonus joins the picked row's count; with no row picked, the extra hits
// stay 0.
void HeroData::RollAssassinCombo() {
  extraAttackCombo = 0;
  const auto bonus = static_cast<std::int32_t>(HeroOtherValue(RunBuffs().Others, HeroOtherType::Assassin, 0));
  if (!IsAssassin()) return;
  // An assassin's hits come only from the roll and the run's AttackCombo.
  attackCombo = 0;
  float sum = 0.0f;
  for (std::size_t i = 0; i < otherValues.size(); ++i) sum += ElementOf(otherValues, i, 1);
  const std::int32_t draw = RandomUtils::NextRange(0, static_cast<std::int32_t>(sum));
  float running = 0.0f;
  for (std::size_t i = 0; i < otherValues.size(); ++i) {
    running += ElementOf(otherValues, i, 1);
    if (running > static_cast<float>(draw)) {
      extraAttackCombo = bonus + static_cast<std::int32_t>(ElementOf(otherValues, i, 0));
      return;
    }
  }
}

bool HeroData::CountAttackForSummon() {
  ++attackCount;
  Snapshot().attackCount = attackCount;
  if (!HasNonEmpty(others, HeroOtherType::Summon)) return false;
  // A summoner without its count in the table never summons rather than summoning every turn.
  if (otherValues.empty() || otherValues[0].empty()) return false;
  // Buffs shorten the wait by whole attacks, the fraction being cut off: a table count of 5 with a
  // buff total of 2.7 needs 5 - 2 = 3, so the third attack returns true.
  const float taken = static_cast<float>(
      static_cast<std::int32_t>(HeroOtherValue(RunBuffs().Others, HeroOtherType::Summon, 0)));
  const float needed = otherValues[0][0] - taken;
  if (static_cast<float>(attackCount) >= needed) {
    attackCount = 0;
    Snapshot().attackCount = 0;
    return true;
  }
  return false;
}

// Both rates start from the same table cell, then different buff maps raise them. With a cell of
// 0.5 and only an OthersRate of 0.2, the result is 0.6 for attack and 0.5 for HP.
std::pair<float, float> HeroData::GetSummonRates() const {
  const float r = ElementOf(otherValues, 0, 1);
  const InnerData& run = RunBuffs();
  float attackRate = r;
  float hpRate = r;
  if (HasNonEmpty(run.OthersRate, HeroOtherType::Summon)) {
    attackRate = r * (1.0f + HeroOtherValue(run.OthersRate, HeroOtherType::Summon, 0));
  }
  if (HasNonEmpty(run.OthersExtra, HeroOtherType::Summon)) {
    hpRate = r * (1.0f + HeroOtherValue(run.OthersExtra, HeroOtherType::Summon, 0));
  }
  return {attackRate, hpRate};
}

// --- Outer values: base, equipment and talents ---

float HeroData::OuterHpMax() const {
  // Rates are summed before multiplying, so they do not compound within this layer: (1000 + 200) *
  // (1 + 0.1 + 0.1) = 1440.
  return (hpMax + EquipBonus.HpMax + TalentBonus.HpMax) *
         (1.0f + HpPercent + EquipBonus.HpMaxRate + TalentBonus.HpMaxRate);
}
float HeroData::OuterAttack() const {
  return (attack + EquipBonus.Attack + TalentBonus.Attack) *
         (1.0f + AttackPercent + EquipBonus.AttackRate + TalentBonus.AttackRate);
}
float HeroData::OuterDefense() const {
  return (defense + EquipBonus.Defense + TalentBonus.Defense) *
         (1.0f + DefensePercent + EquipBonus.DefenseRate + TalentBonus.DefenseRate);
}
float HeroData::OuterTwiceChance() const { return twiceChance + EquipBonus.TwiceChance + TalentBonus.TwiceChance; }
float HeroData::OuterCriticalChance() const {
  return criticalChance + EquipBonus.CriticalChance + TalentBonus.CriticalChance;
}
float HeroData::OuterCriticalDamage() const {
  return criticalDamage + EquipBonus.CriticalDamage + TalentBonus.CriticalDamage;
}
float HeroData::OuterEvasion() const { return evasion + EquipBonus.Evasion + TalentBonus.Evasion; }
float HeroData::OuterDamageReduction() const {
  return damageReduction + EquipBonus.DamageReduction + TalentBonus.DamageReduction;
}
float HeroData::OuterLifeSteal() const { return lifeSteal + EquipBonus.LifeSteal + TalentBonus.LifeSteal; }
float HeroData::OuterDamageReturn() const {
  return damageReturn + EquipBonus.DamageReturn + TalentBonus.DamageReturn;
}

// --- Run values: blessings and the run's buffs on top ---

float HeroData::HpMax() const { return OuterHpMax() * (1.0f + BlessingBonus.HpMaxRate + RunBuffs().HpMaxRate); }
// The run layer multiplies the finished outer value, so it does compound with that layer: 200
// outer attack with rates 0.1 and 0.2 gives 200 * 1.3 = 260.
float HeroData::Attack() const { return OuterAttack() * (1.0f + BlessingBonus.AttackRate + RunBuffs().AttackRate); }
float HeroData::Defense() const {
  return OuterDefense() * (1.0f + BlessingBonus.DefenseRate + RunBuffs().DefenseRate);
}
float HeroData::TwiceChance() const { return OuterTwiceChance() + RunBuffs().TwiceChance; }
float HeroData::CriticalChance() const { return OuterCriticalChance() + RunBuffs().CriticalChance; }
float HeroData::CriticalDamage() const { return OuterCriticalDamage() + RunBuffs().CriticalDamage; }
float HeroData::Evasion() const { return OuterEvasion() + RunBuffs().Evasion; }
float HeroData::DamageReduction() const { return OuterDamageReduction() + RunBuffs().DamageReduction; }
float HeroData::LifeSteal() const { return OuterLifeSteal() + RunBuffs().LifeSteal; }
float HeroData::DamageReturn() const { return OuterDamageReturn() + RunBuffs().DamageReturn; }
std::int32_t HeroData::AttackCombo() const { return attackCombo + extraAttackCombo + RunBuffs().AttackCombo; }
float HeroData::BlockChance() const { return blockChance + RunBuffs().BlockChance; }
float HeroData::DamageAddition() const { return RunBuffs().DamageAddition; }
float HeroData::Radius() const { return radius * (1.0f + RunBuffs().RadiusRate); }

float HeroData::Hp() const { return Snapshot().heroHpNow; }

void HeroData::SetHp(float value) {
  // Capped by the maximum of this moment; if that falls later, the stored HP stays as it is until
  // the next call.
  const float v = std::min(value, HpMax());
  Snapshot().heroHpNow = v;
  hp = v;
}

HeroOtherMap HeroData::Others() const {
  const InnerData& run = RunBuffs();
  HeroOtherMap result;
  // Only the hero's own keys are walked, so an ability found solely in the run's buffs is left
  // out. The flat buff comes before the rate: (10 + 5) * (1 + 0.2) = 18. Elements the buff arrays
  // lack read as 0 and leave the own value unchanged.
  for (const auto& [key, own] : others) {
    std::vector<float> values(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
      values[i] = (own[i] + HeroOtherValue(run.Others, key, i)) * (1.0f + HeroOtherValue(run.OthersRate, key, i));
    }
    result.Insert(key, std::move(values));
  }
  return result;
}

float HeroData::ComputeDamage(const CharacterData& defender, float defenseCoefficient, bool& critical, bool& blocked,
                              float addition, float pierce) {
  blocked = false;
  const InnerData& run = RunBuffs();
  // The roll comes last, so a random number is drawn here only when the run has a Freeze entry and
  // the defender is frozen.
  if (run.OthersExtra.Contains(HeroOtherType::Freeze) && defender.IsFrozen() &&
      RandomUtils::Chance(HeroOtherValue(run.OthersExtra, HeroOtherType::Freeze, 0))) {
    critical = true;
    // All the defender has left, on either HP, so the shattered target dies on both.
    return std::max(defender.Hp(), defender.HpShown());
  }
  return CharacterData::ComputeDamage(defender, defenseCoefficient, critical, blocked, addition, pierce);
}
