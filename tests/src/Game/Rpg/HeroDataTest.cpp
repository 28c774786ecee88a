/*
 * Checks how the stats of heroes, enemies and summons are built up and where their changing state
 * lives. A hero starts from two table rows, adds equipment and talent bonuses to form the menu
 * (Outer) values, and then applies blessings and the buffs held in the run snapshot. The run layer
 * is read at call time, so tests change the snapshot through NewRunBuffs and query the same hero
 * again. Logic HP, the attack count and summon HP are kept in the snapshot as well, while enemies
 * stand apart from the run's buffs.
 */
#include "Game/Rpg/HeroData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/Rpg/EnemyData.h"
#include "Game/Rpg/SummonData.h"
#include "Main/GameManager/TalentManager.h"

namespace {

class HeroDataTest : public BattleFixture {
 protected:
  // The chances are small and all different, so a total that mixes up two stats shows. Block
  // chance and damage addition aren't set here: in these tests they come from the run alone.
  static HeroEntity HeroRow() {
    HeroEntity h;
    h.Id = 1;
    h.Speed = 0.0f;
    h.Radius = 2.0f;
    h.AttackCombo = 2;
    h.TwiceChance = 0.1f;
    h.CriticalChance = 0.05f;
    h.CriticalDamage = 1.5f;
    h.Evasion = 0.02f;
    h.DamageReduction = 0.03f;
    h.LifeSteal = 0.04f;
    h.DamageReturn = 0.01f;
    return h;
  }
  // With no other bonus the percents give HP 1000 x 1.1 = 1100, attack 100 x 1.2 = 120 and defence
  // 40 x 1 = 40, the bare hero's numbers that recur in the tests below.
  static HeroLevelEntity LevelRow() {
    HeroLevelEntity l;
    l.Id = 1;
    l.Sid = 3;
    l.HpMax = 1000.0f;
    l.Attack = 100.0f;
    l.Defense = 40.0f;
    l.HpPercent = 0.1f;
    l.AttackPercent = 0.2f;
    l.DefensePercent = 0.0f;
    return l;
  }
  static HeroData LoadedHero(const HeroEntity& row = HeroRow()) {
    HeroData hero;
    hero.LoadBase(row, LevelRow());
    return hero;
  }
};

// Every number worked out by hand from the layering formulas.
struct LayerCase {
  std::string name;
  OuterData equip;
  OuterData talent;
  RvData blessing;
  InnerData run;
  bool hasRun;
  // menu (Outer) values, then run values
  float outerHp, outerAttack, outerDefense, outerCritChance, outerLifeSteal;
  float hp, attack, defense, critChance, lifeSteal;
};

TEST_F(HeroDataTest, StatsLayerBaseBonusesBlessingsAndRunBuffs) {
  OuterData equip;
  equip.HpMax = 200.0f;
  equip.HpMaxRate = 0.2f;
  equip.Attack = 20.0f;
  equip.AttackRate = 0.1f;
  equip.Defense = 10.0f;
  equip.DefenseRate = 0.5f;
  equip.CriticalChance = 0.1f;
  equip.LifeSteal = 0.05f;
  OuterData talent;
  talent.HpMax = 100.0f;
  talent.HpMaxRate = 0.05f;
  talent.AttackRate = 0.2f;
  talent.Defense = 50.0f;
  talent.CriticalChance = 0.02f;
  // In the order HP, attack, defence.
  RvData blessing{0.1f, 0.5f, 0.0f};
  InnerData run;
  run.HpMaxRate = 0.3f;
  run.AttackRate = 0.25f;
  run.DefenseRate = 0.1f;
  run.CriticalChance = 0.2f;
  run.LifeSteal = 0.1f;

  const std::vector<LayerCase> cases = {
      // (1000) x 1.1; (100) x 1.2; 40 x 1
      {"base only", {}, {}, {}, {}, false, 1100, 120, 40, 0.05f, 0.04f, 1100, 120, 40, 0.05f, 0.04f},
      // (1000 + 200 + 100) x (1 + 0.1 + 0.2 + 0.05) = 1755; (100 + 20) x (1 + 0.2 + 0.1 + 0.2) = 180;
      // (40 + 10 + 50) x (1 + 0.5) = 150; 0.05 + 0.1 + 0.02; 0.04 + 0.05
      {"equipment and talents", equip, talent, {}, {}, false, 1755, 180, 150, 0.17f, 0.09f, 1755, 180, 150, 0.17f,
       0.09f},
      // run: 1755 x (1 + 0.1 + 0.3) = 2457; 180 x (1 + 0.5 + 0.25) = 315; 150 x 1.1 = 165; 0.17 + 0.2; 0.09 + 0.1
      {"all layers", equip, talent, blessing, run, true, 1755, 180, 150, 0.17f, 0.09f, 2457, 315, 165, 0.37f, 0.19f},
      // blessings without a run snapshot: the buff layer is empty
      {"blessings, no run", equip, talent, blessing, {}, false, 1755, 180, 150, 0.17f, 0.09f, 1755 * 1.1f, 270, 150,
       0.17f, 0.09f},
  };
  for (const auto& c : cases) {
    // The snapshot is static, so without this reset the buffs of the case before would leak into
    // the next one.
    GameChapterDataManager::data = GameChapterDataManager::Data{};
    if (c.hasRun) NewRunBuffs() = c.run;
    HeroData hero = LoadedHero();
    hero.EquipBonus = c.equip;
    hero.TalentBonus = c.talent;
    hero.BlessingBonus = c.blessing;
    EXPECT_NEAR(hero.OuterHpMax(), c.outerHp, 1e-2f) << c.name;
    EXPECT_NEAR(hero.OuterAttack(), c.outerAttack, 1e-3f) << c.name;
    EXPECT_NEAR(hero.OuterDefense(), c.outerDefense, 1e-3f) << c.name;
    EXPECT_NEAR(hero.OuterCriticalChance(), c.outerCritChance, 1e-6f) << c.name;
    EXPECT_NEAR(hero.OuterLifeSteal(), c.outerLifeSteal, 1e-6f) << c.name;
    EXPECT_NEAR(hero.HpMax(), c.hp, 1e-2f) << c.name;
    EXPECT_NEAR(hero.Attack(), c.attack, 1e-3f) << c.name;
    EXPECT_NEAR(hero.Defense(), c.defense, 1e-3f) << c.name;
    EXPECT_NEAR(hero.CriticalChance(), c.critChance, 1e-6f) << c.name;
    EXPECT_NEAR(hero.LifeSteal(), c.lifeSteal, 1e-6f) << c.name;
  }
}

TEST_F(HeroDataTest, RunOnlyStatsComeFromTheSnapshotLive) {
  HeroData hero = LoadedHero();
  EXPECT_EQ(hero.AttackCombo(), 2);
  EXPECT_FLOAT_EQ(hero.Radius(), 2.0f);
  EXPECT_EQ(hero.BlockChance(), 0.0f);
  EXPECT_EQ(hero.DamageAddition(), 0.0f);

  // Buffs taken after the hero was built reach it at the next call.
  InnerData& run = NewRunBuffs();
  run.AttackCombo = 1;
  run.RadiusRate = 0.5f;
  run.BlockChance = 0.15f;
  run.DamageAddition = 0.4f;
  run.TwiceChance = 0.2f;
  run.CriticalDamage = 0.5f;
  run.Evasion = 0.1f;
  run.DamageReduction = 0.1f;
  run.DamageReturn = 0.2f;
  // Extra hits for the turn are a third source of the combo: 2 base + 1 from the run + 3 = 6.
  hero.extraAttackCombo = 3;
  EXPECT_EQ(hero.AttackCombo(), 6);
  // The radius is scaled by its rate, 2 x 1.5, while the values below are plain sums such as 0.1 +
  // 0.2.
  EXPECT_FLOAT_EQ(hero.Radius(), 3.0f);
  EXPECT_FLOAT_EQ(hero.BlockChance(), 0.15f);
  EXPECT_FLOAT_EQ(hero.DamageAddition(), 0.4f);
  EXPECT_FLOAT_EQ(hero.TwiceChance(), 0.3f);
  EXPECT_FLOAT_EQ(hero.CriticalDamage(), 2.0f);
  EXPECT_FLOAT_EQ(hero.Evasion(), 0.12f);
  EXPECT_FLOAT_EQ(hero.DamageReduction(), 0.13f);
  EXPECT_FLOAT_EQ(hero.DamageReturn(), 0.21f);
  EXPECT_FLOAT_EQ(hero.OuterCriticalDamage(), 1.5f);
}

TEST_F(HeroDataTest, BuffsWithoutASnapshotAreNotKept) {
  HeroData hero = LoadedHero();
  BuffEntity buff;
  buff.Id = 1;
  buff.BuffEnum = static_cast<std::int32_t>(BuffType::AttackRate);
  buff.Effect = 0.5f;
  // There is no snapshot to take the buff in, so it is dropped. Had it been kept, applying it
  // again after NewRunBuffs would bring the rate to 1 and the attack to 240, not 180.
  HeroData::ApplyRunBuff(buff);
  EXPECT_FLOAT_EQ(hero.Attack(), 120.0f);
  EXPECT_FALSE(Snapshot().BuffData.has_value());

  NewRunBuffs();
  HeroData::ApplyRunBuff(buff);
  EXPECT_FLOAT_EQ(hero.Attack(), 180.0f);
  buff.BuffEnum = static_cast<std::int32_t>(BuffType::Ricochet);
  buff.Effect = 2.0f;
  HeroData::ApplyRunBuff(buff);
  EXPECT_FLOAT_EQ(Snapshot().BuffStats->At(BuffType::Ricochet), 2.0f);
}

TEST_F(HeroDataTest, LogicHpLivesInTheSnapshotAndIsCappedNotFloored) {
  NewRunBuffs();
  HeroData hero = LoadedHero();
  hero.SetHp(5000.0f);
  EXPECT_FLOAT_EQ(hero.Hp(), 1100.0f);
  EXPECT_FLOAT_EQ(Snapshot().heroHpNow, 1100.0f);
  // Far below zero on purpose: HP is capped at HpMax but keeps a negative remainder, so a reader
  // of Hp() can't assume a range of 0 to HpMax.
  hero.AddHp(-1.0e6f);
  EXPECT_LT(hero.Hp(), 0.0f);
  // A new hero of the same run (a resume, the next fight) reads the same HP.
  HeroData next = LoadedHero();
  EXPECT_FLOAT_EQ(next.Hp(), hero.Hp());
  next.SetHpShown(5000.0f);
  EXPECT_FLOAT_EQ(next.HpShown(), 1100.0f);
}

TEST_F(HeroDataTest, OthersRaiseOwnAbilitiesByTheRunAndLeaveRunOnlyKeysOut) {
  HeroEntity row = HeroRow();
  row.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Poison)};
  row.OtherValue = {{0.08f, 3.0f}};
  HeroData hero = LoadedHero(row);
  InnerData& run = NewRunBuffs();
  run.Others.Set(HeroOtherType::Poison, {0.02f});
  run.OthersRate.Set(HeroOtherType::Poison, {0.5f});
  // The hero's row has no Freeze, so this value is left out: the run's Others strengthen abilities
  // the hero has and don't grant new ones here.
  run.Others.Set(HeroOtherType::Freeze, {0.3f});

  HeroOtherMap others = hero.Others();
  ASSERT_EQ(others.size(), 1u);
  ASSERT_EQ(others.At(HeroOtherType::Poison).size(), 2u);
  EXPECT_NEAR(others.At(HeroOtherType::Poison)[0], (0.08f + 0.02f) * 1.5f, 1e-6f);
  EXPECT_FLOAT_EQ(others.At(HeroOtherType::Poison)[1], 3.0f);  // no run element: unchanged
  // The hero's own arrays are untouched.
  EXPECT_FLOAT_EQ(hero.others.At(HeroOtherType::Poison)[0], 0.08f);
}

TEST_F(HeroDataTest, AssassinRollsItsHitsByWeight) {
  HeroEntity row = HeroRow();
  row.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Assassin)};
  // Each entry is a hit count and its weight: 2 hits with weight 1 and 5 hits with weight 3, out
  // of a total weight of 4.
  row.OtherValue = {{2.0f, 1.0f}, {5.0f, 3.0f}};
  InnerData& run = NewRunBuffs();
  run.Others.Set(HeroOtherType::Assassin, {1.9f});  // truncated: one extra hit
  bool sawTwo = false;
  bool sawFive = false;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    HeroData hero = LoadedHero(row);
    RandomUtils::Seed(seed);
    const std::int32_t draw = RandomUtils::NextRange(0, 4);
    // The draw above is a peek; seeding again gives RollAssassinCombo the same number, which
    // relies on its first draw being the same range of 0 to 3.
    RandomUtils::Seed(seed);
    hero.RollAssassinCombo();
    // Draw 0 falls on the first entry (weight 1), draws 1 to 3 on the second.
    const std::int32_t expected = 1 + (draw == 0 ? 2 : 5);
    EXPECT_EQ(hero.extraAttackCombo, expected) << "seed " << seed;
    // The base combo of 2 is zeroed for an assassin, so the extra hits replace it: 2 or 5 from the
    // roll plus 1 from the run's truncated 1.9.
    EXPECT_EQ(hero.attackCombo, 0);
    EXPECT_EQ(hero.AttackCombo(), expected + run.AttackCombo);
    sawTwo = sawTwo || draw == 0;
    sawFive = sawFive || draw != 0;
  }
  EXPECT_TRUE(sawTwo && sawFive);

  // Not an assassin: the turn's extra hits are cleared and the base stays.
  HeroData plain = LoadedHero();
  plain.extraAttackCombo = 4;
  plain.RollAssassinCombo();
  EXPECT_EQ(plain.extraAttackCombo, 0);
  EXPECT_EQ(plain.attackCombo, 2);
  EXPECT_FALSE(plain.IsAssassin());
}

TEST_F(HeroDataTest, SummonIsDueAfterTheCountLessTheRunsReduction) {
  HeroEntity row = HeroRow();
  row.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  row.OtherValue = {{5.0f, 0.6f}};
  HeroData hero = LoadedHero(row);
  InnerData& run = NewRunBuffs();
  run.Others.Set(HeroOtherType::Summon, {2.7f});  // truncated to 2: due every third attack
  // The count of 5 less 2 makes every third call due, and the counter falls back to 0 at that
  // point. After six calls it is therefore 0, and the seventh leaves it at 1.
  std::vector<bool> due;
  for (int i = 0; i < 6; ++i) due.push_back(hero.CountAttackForSummon());
  EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(Snapshot().attackCount, 0);
  hero.CountAttackForSummon();
  EXPECT_EQ(Snapshot().attackCount, 1);

  HeroData plain = LoadedHero();
  // Ten calls go past the count of 5 with the run's Summon value still set: a hero whose row lacks
  // the ability isn't due even then.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(plain.CountAttackForSummon());
}

TEST_F(HeroDataTest, SummonRatesStartFromTheSameNumber) {
  HeroEntity row = HeroRow();
  row.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  row.OtherValue = {{4.0f, 0.6f}};
  HeroData hero = LoadedHero(row);
  InnerData& run = NewRunBuffs();
  EXPECT_EQ(hero.GetSummonRates(), (std::pair<float, float>{0.6f, 0.6f}));
  // OthersRate lifts the attack rate and leaves the HP rate alone, 0.6 x 1.5 = 0.9. OthersExtra is
  // what lifts the HP rate, 0.6 x 2 = 1.2.
  run.OthersRate.Set(HeroOtherType::Summon, {0.5f});
  auto [attackRate, hpRate] = hero.GetSummonRates();
  EXPECT_FLOAT_EQ(attackRate, 0.9f);
  EXPECT_FLOAT_EQ(hpRate, 0.6f);
  run.OthersExtra.Set(HeroOtherType::Summon, {1.0f});
  EXPECT_FLOAT_EQ(hero.GetSummonRates().second, 1.2f);
}

TEST_F(HeroDataTest, TalentLayerReachesTheMenuAndRunValues) {
  // Talent 4 raises the attack rate by 0.02 a level; talent 12 is no plain stat.
  TalentManager::Instance()->SetTalentLevel(4, 5);
  TalentManager::Instance()->SetTalentLevel(12, 2);
  HeroData hero = LoadedHero();
  hero.LoadTalentBonus();
  // 100 x (1 + 0.2 + 5 x 0.02)
  EXPECT_NEAR(hero.OuterAttack(), 130.0f, 1e-3f);
  // The talent's 0.1 has already joined the menu rates, so the run multiplies the result: 130 x
  // 1.5 = 195.
  NewRunBuffs().AttackRate = 0.5f;
  EXPECT_NEAR(hero.Attack(), 195.0f, 1e-3f);
  ASSERT_TRUE(hero.TalentStats.Contains(TalentIdType::ExtraGold));
  EXPECT_GT(hero.TalentStats.At(TalentIdType::ExtraGold), 0.0f);
}

TEST_F(HeroDataTest, SpecialEquipStatsRaiseTheRunTotals) {
  InnerData& run = NewRunBuffs();
  const float tenth[] = {0.1f, 0.0f};
  HeroData::ApplyEquipStat(EquipStatType::EndWaveAttackDefenseRate, tenth);
  HeroData::ApplyEquipStat(EquipStatType::AttackRateEachKill, tenth);
  HeroData::ApplyEquipStat(EquipStatType::HpMaxAttackDefenseRateAfterRogueWhite, tenth);
  HeroData::ApplyEquipStat(EquipStatType::CriticalChance, tenth);
  // Two of the stats add 0.1 each to attack and defence, and one of them also to max HP.
  // AttackRateEachKill raises DamageAddition despite its name, and CriticalChance changes nothing
  // through this call.
  EXPECT_FLOAT_EQ(run.AttackRate, 0.2f);
  EXPECT_FLOAT_EQ(run.DefenseRate, 0.2f);
  EXPECT_FLOAT_EQ(run.HpMaxRate, 0.1f);
  EXPECT_FLOAT_EQ(run.DamageAddition, 0.1f);
  EXPECT_EQ(run.CriticalChance, 0.0f);
  HeroData hero = LoadedHero();
  EXPECT_NEAR(hero.Attack(), 120.0f * 1.2f, 1e-3f);
}

TEST_F(HeroDataTest, CloneCarriesEveryBonus) {
  InnerData& run = NewRunBuffs();
  run.AttackRate = 0.5f;
  run.AttackCombo = 1;
  HeroData hero = LoadedHero();
  hero.EquipBonus.Attack = 20.0f;
  hero.EquipBonus.CriticalChance = 0.1f;
  // Clone stores the finished totals, run buffs included, not the layers behind them.
  auto saved = GameChapterData::SaveBattleData::Clone(hero);
  EXPECT_FLOAT_EQ(saved.Attack, 216.0f);  // (100 + 20) x 1.2 x 1.5
  EXPECT_EQ(saved.AttackCombo, 3);
  EXPECT_FLOAT_EQ(saved.CriticalChance, 0.15f);
  EXPECT_FLOAT_EQ(saved.HpMax, 1100.0f);
  EXPECT_FLOAT_EQ(saved.Radius, 2.0f);
  EXPECT_FLOAT_EQ(saved.CriticalDamage, 1.5f);
}

TEST_F(HeroDataTest, EnemyTakesItsRowAtFullHp) {
  EnemyEntity row;
  row.HpMax = 300.0f;
  row.Attack = 30.0f;
  row.Defense = 5.0f;
  row.Speed = 1.5f;
  row.AttackCombo = 2;
  row.Evasion = 0.1f;
  row.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Freeze), static_cast<std::int64_t>(HeroOtherType::Poison)};
  row.OtherValue = {{0.2f, 1.0f}};  // shorter than the keys: the pair list stops there
  EnemyData enemy;
  enemy.LoadFromEntity(row);
  EXPECT_FLOAT_EQ(enemy.Hp(), 300.0f);
  EXPECT_FLOAT_EQ(enemy.Attack(), 30.0f);
  EXPECT_FLOAT_EQ(enemy.Speed(), 1.5f);
  EXPECT_EQ(enemy.AttackCombo(), 2);
  EXPECT_EQ(enemy.BlockChance(), 0.0f);
  ASSERT_EQ(enemy.Others().size(), 1u);
  EXPECT_EQ(enemy.Others().At(HeroOtherType::Freeze), (std::vector<float>{0.2f, 1.0f}));
  EXPECT_TRUE(enemy.otherValues.empty());
  // Buffs never reach an enemy.
  NewRunBuffs().AttackRate = 1.0f;
  EXPECT_FLOAT_EQ(enemy.Attack(), 30.0f);
}

TEST_F(HeroDataTest, SummonKeepsItsHpInItsSnapshotEntry) {
  GameChapterDataManager::NewBattle();
  GameChapterData::SaveBattleData stats;
  stats.HpMax = 100.0f;
  stats.Attack = 50.0f;
  stats.Defense = 7.0f;
  // The values after the stats are attack rate, HP rate, slot and HP left. Slot 1 sits at list
  // index 0, so a mix-up of slot and index would show.
  Snapshot().summonPer->push_back({stats, 0.5f, 0.6f, 1, 30.0f});

  SummonData summon;
  // The last argument is the index in summonPer, not the slot. Current HP comes from that entry
  // (30), while attack and max HP are scaled from the stats, 50 x 0.5 and 100 x 0.6, and defence
  // is taken as it is.
  summon.Initialise(stats, 0.5f, 0.6f, 0);
  EXPECT_FLOAT_EQ(summon.Attack(), 25.0f);
  EXPECT_FLOAT_EQ(summon.HpMax(), 60.0f);
  EXPECT_FLOAT_EQ(summon.Defense(), 7.0f);
  EXPECT_FLOAT_EQ(summon.Hp(), 30.0f);
  summon.SetHp(100.0f);
  EXPECT_FLOAT_EQ((*Snapshot().summonPer)[0]._nLeftHp, 60.0f);
  summon.SetHp(45.0f);

  // The same attack rate, a doubled HP rate: HP keeps its share (45 of 60 -> 90 of 120).
  summon.UpdateRates(0.5f, 1.2f);
  EXPECT_FLOAT_EQ(summon.HpMax(), 120.0f);
  EXPECT_FLOAT_EQ(summon.Hp(), 90.0f);
  EXPECT_FLOAT_EQ(summon.Attack(), 25.0f);
  summon.UpdateRates(1.0f, 1.2f);
  EXPECT_FLOAT_EQ(summon.Attack(), 50.0f);
  EXPECT_FLOAT_EQ(summon.Hp(), 90.0f);
  // A reference into the list, so it must not be read after the clear below.
  const auto& entry = (*Snapshot().summonPer)[0];
  EXPECT_FLOAT_EQ(entry._fAtkPer, 1.0f);
  EXPECT_FLOAT_EQ(entry._fHpPer, 1.2f);
  EXPECT_EQ(entry._nPos, 1);

  // Its entry gone (it died): its own maximum.
  Snapshot().summonPer->clear();
  EXPECT_FLOAT_EQ(summon.Hp(), 120.0f);
  // With no entry left the call changes nothing; an applied attack rate of 2 would give 100.
  summon.UpdateRates(2.0f, 2.0f);
  EXPECT_FLOAT_EQ(summon.Attack(), 50.0f);
}

}  // namespace
