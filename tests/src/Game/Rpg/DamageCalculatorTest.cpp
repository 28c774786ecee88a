/*
 * Checks the arithmetic of one blow at two levels. The pure DamageCalculator functions get
 * hand-made blows with the outcome of the rolls passed in, so they need no fixture. ComputeDamage
 * gathers the same inputs from two fighters and draws the rolls itself; there, chances of 0 or 1
 * make the outcome certain, and a seed serves just to count the draws. Those tests use
 * BattleFixture because a hero's blow also reads the run's buffs.
 */
#include "Game/Rpg/DamageCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/Rpg/EnemyData.h"
#include "Game/Rpg/HeroData.h"

namespace {

struct DamageCase {
  std::string name;
  DamageCalculator::Blow blow;
  DamageCalculator::Rolls rolls;
  float expected;
};

// The crit default of 2 has no effect unless the rolls are critical, so rows can leave it out.
DamageCalculator::Blow MakeBlow(float attack, float defense, float k, float reduction = 0.0f, float crit = 2.0f,
                                float addition = 0.0f, float pierce = 0.0f) {
  DamageCalculator::Blow b;
  b.attack = attack;
  b.defense = defense;
  b.defenseCoefficient = k;
  b.damageReduction = reduction;
  b.criticalDamage = crit;
  b.addition = addition;
  b.pierce = pierce;
  return b;
}

// The flags stand in the order evaded, blocked, critical; with none set the blow lands as a plain
// hit.
constexpr DamageCalculator::Rolls kLands{};
constexpr DamageCalculator::Rolls kCritical{false, false, true};
constexpr DamageCalculator::Rolls kEvaded{true, false, false};
constexpr DamageCalculator::Rolls kBlocked{false, true, false};
constexpr DamageCalculator::Rolls kEvadedCritical{true, false, true};

TEST(DamageCalculatorTest, DamageOfOneBlow) {
  // The attack is divided by defense x (1 - pierce) / K + 1: with 50, 0.5 and 50 that is 1.5, so
  // 100 becomes 66.67. The floor is 5% of the attack rounded up (101 gives 5.05, so 6), and
  // critical and addition apply on top of it: 5 x 2 x 1.5 = 15.
  const std::vector<DamageCase> cases = {
      {"no coefficient ignores defence", MakeBlow(100, 50, 0), kLands, 100.0f},
      {"negative coefficient ignores defence", MakeBlow(100, 50, -5), kLands, 100.0f},
      {"defence equal to K halves", MakeBlow(100, 50, 50), kLands, 50.0f},
      {"pierce 0.5 halves the defence term", MakeBlow(100, 50, 50, 0, 2, 0, 0.5f), kLands, 100.0f / 1.5f},
      {"pierce 1 ignores defence", MakeBlow(100, 50, 50, 0, 2, 0, 1.0f), kLands, 100.0f},
      {"pierce above 1 ignores defence", MakeBlow(100, 50, 50, 0, 2, 0, 3.0f), kLands, 100.0f},
      {"reduction takes its share", MakeBlow(100, 0, 0, 0.2f), kLands, 80.0f},
      {"defence and reduction multiply", MakeBlow(100, 50, 50, 0.2f), kLands, 40.0f},
      {"fractions are kept", MakeBlow(33, 0, 0, 0.1f), kLands, 29.7f},
      {"critical multiplies", MakeBlow(100, 50, 50, 0, 1.5f), kCritical, 75.0f},
      {"addition multiplies", MakeBlow(100, 0, 0, 0, 2, 0.3f), kLands, 130.0f},
      {"full reduction leaves the floor", MakeBlow(100, 0, 0, 1.0f), kLands, 5.0f},
      {"reduction above 1 leaves the floor", MakeBlow(100, 0, 0, 1.5f), kLands, 5.0f},
      {"floor rounds up: attack 10 deals 1", MakeBlow(10, 1000, 10), kLands, 1.0f},
      {"floor rounds up: attack 101 deals 6", MakeBlow(101, 0, 0, 1.0f), kLands, 6.0f},
      {"floor takes crit and addition", MakeBlow(100, 0, 0, 1.0f, 2.0f, 0.5f), kCritical, 15.0f},
      {"evaded deals nothing", MakeBlow(100, 0, 0), kEvaded, 0.0f},
      {"blocked deals nothing", MakeBlow(100, 0, 0), kBlocked, 0.0f},
      {"evaded critical deals nothing", MakeBlow(100, 0, 0), kEvadedCritical, 0.0f},
      {"no attack deals nothing", MakeBlow(0, 0, 0), kLands, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DamageCalculator::Damage(c.blow, c.rolls), c.expected, 1e-4f) << c.name;
  }
}

TEST(DamageCalculatorTest, LifeStealAndReturnTakeTheDamageAsComputed) {
  // A hit of 300 on a defender with 50 HP left still heals and returns on 300.
  EXPECT_FLOAT_EQ(DamageCalculator::LifeStealHeal(0.1f, 300.0f), 30.0f);
  EXPECT_FLOAT_EQ(DamageCalculator::ReturnedDamage(0.25f, 300.0f), 75.0f);
  EXPECT_FLOAT_EQ(DamageCalculator::LifeStealHeal(0.0f, 300.0f), 0.0f);
  EXPECT_FLOAT_EQ(DamageCalculator::ReturnedDamage(0.5f, 0.0f), 0.0f);
}

class ComputeDamageTest : public BattleFixture {
 protected:
  // Logic HP and shown HP are separate values, so both are set to the maximum. Evasion, block and
  // critical chances keep their defaults for the tests to raise as needed.
  static EnemyData Fighter(float attack, float defense) {
    EnemyData f;
    f.attack = attack;
    f.defense = defense;
    f.hpMax = 1000.0f;
    f.SetHp(1000.0f);
    f.SetHpShown(1000.0f);
    f.criticalDamage = 2.0f;
    return f;
  }
};

TEST_F(ComputeDamageTest, ReportsCriticalAndBlockEvenWhenNothingLands) {
  EnemyData attacker = Fighter(100, 0);
  attacker.criticalChance = 1.0f;
  EnemyData defender = Fighter(10, 0);
  defender.evasion = 1.0f;
  bool critical = false;
  // Starts as true, the opposite of what is expected, so the check below fails unless
  // ComputeDamage writes the flag even on an evaded blow.
  bool blocked = true;
  EXPECT_EQ(attacker.ComputeDamage(defender, 0.0f, critical, blocked, 0.0f, 0.0f), 0.0f);
  EXPECT_TRUE(critical);
  EXPECT_FALSE(blocked);

  defender.evasion = 0.0f;
  defender.blockChance = 1.0f;
  EXPECT_EQ(attacker.ComputeDamage(defender, 0.0f, critical, blocked, 0.0f, 0.0f), 0.0f);
  EXPECT_TRUE(critical);
  EXPECT_TRUE(blocked);

  defender.blockChance = 0.0f;
  EXPECT_FLOAT_EQ(attacker.ComputeDamage(defender, 0.0f, critical, blocked, 0.0f, 0.0f), 200.0f);
  EXPECT_FALSE(blocked);
}

TEST_F(ComputeDamageTest, RollsEvasionBlockAndCriticalEveryTime) {
  // Three draws per blow, whatever the chances, so a seeded fight replays the same.
  EnemyData attacker = Fighter(100, 0);
  EnemyData defender = Fighter(10, 0);
  // With a certain evasion the other two rolls can't change the damage, yet leaving them out would
  // shift the later draws of a seeded fight.
  defender.evasion = 1.0f;
  RandomUtils::Seed(7);
  bool critical = false;
  bool blocked = false;
  attacker.ComputeDamage(defender, 50.0f, critical, blocked, 0.0f, 0.0f);
  // This is the fourth draw after the seed if ComputeDamage took three. Below, the same seed is
  // replayed with three draws thrown away, and the next one has to match.
  const double next = RandomUtils::NextDouble();
  RandomUtils::Seed(7);
  for (int i = 0; i < 3; ++i) RandomUtils::NextDouble();
  EXPECT_EQ(next, RandomUtils::NextDouble());
}

TEST_F(ComputeDamageTest, PassesDefenceCoefficientAdditionAndPierce) {
  EnemyData attacker = Fighter(100, 0);
  EnemyData defender = Fighter(10, 50);
  bool critical = false;
  bool blocked = false;
  // Attack 100 against defence 50 with K 50 is halved to 50. An addition of 1 doubles that to 100,
  // while a pierce of 1 reaches 100 by removing the defence.
  EXPECT_FLOAT_EQ(attacker.ComputeDamage(defender, 50.0f, critical, blocked, 0.0f, 0.0f), 50.0f);
  EXPECT_FLOAT_EQ(attacker.ComputeDamage(defender, 50.0f, critical, blocked, 1.0f, 0.0f), 100.0f);
  EXPECT_FLOAT_EQ(attacker.ComputeDamage(defender, 50.0f, critical, blocked, 0.0f, 1.0f), 100.0f);
}

TEST_F(ComputeDamageTest, HeroShattersAFrozenDefenderWithTheFreezeKillChance) {
  InnerData& run = NewRunBuffs();
  run.OthersExtra.Set(HeroOtherType::Freeze, {1.0f});
  HeroData hero;
  hero.attack = 10.0f;
  hero.hpMax = 50.0f;
  hero.SetHpShown(50.0f);
  EnemyData defender = Fighter(10, 1000);
  // The two HP values differ so the result tells which one is dealt: the larger, 900. The hero's
  // attack of 10 couldn't get there.
  defender.SetHp(700.0f);
  defender.SetHpShown(900.0f);
  defender.damageReduction = 1.0f;
  defender.evasion = 1.0f;
  defender.Statuses().Set(HeroOtherType::Freeze, PersistentState{});

  bool critical = false;
  bool blocked = true;
  // All the defender has left (on either HP), past evasion, defence and reduction.
  EXPECT_FLOAT_EQ(hero.ComputeDamage(defender, 10.0f, critical, blocked, 0.0f, 0.0f), 900.0f);
  EXPECT_TRUE(critical);
  EXPECT_FALSE(blocked);

  // Not frozen: the common blow, which the defender evades.
  defender.Statuses().Erase(HeroOtherType::Freeze);
  EXPECT_EQ(hero.ComputeDamage(defender, 10.0f, critical, blocked, 0.0f, 0.0f), 0.0f);

  // Frozen but no chance: the common blow again.
  defender.Statuses().Set(HeroOtherType::Freeze, PersistentState{});
  // The chance drops to 0 while the freeze stays, which shows that the status alone isn't enough
  // to shatter.
  run.OthersExtra.Set(HeroOtherType::Freeze, {0.0f});
  EXPECT_EQ(hero.ComputeDamage(defender, 10.0f, critical, blocked, 0.0f, 0.0f), 0.0f);
}

}  // namespace

// Every stat of a blow is read from its own side: attack and critical factor from the attacker,
// defence and reduction from the defender. Each side also holds a telling value of the other's
// stats, so a stat read from the wrong side changes the result.
TEST_F(ComputeDamageTest, EachStatOfABlowComesFromItsOwnSide) {
  EnemyData attacker = Fighter(100, 1000);
  attacker.criticalChance = 1.0f;
  attacker.criticalDamage = 3.0f;
  // Read from the wrong side, this 0.9 would turn the 120 expected below into 100 / 2 x 0.1 x 3 =
  // 15; the defender's critical factor of 5 would give 200.
  attacker.damageReduction = 0.9f;
  EnemyData defender = Fighter(7, 50);
  defender.criticalDamage = 5.0f;
  defender.damageReduction = 0.2f;
  bool critical = false;
  bool blocked = false;
  // 100 x 1 / (50 / 50 + 1) x (1 - 0.2) = 40, critical x 3.
  EXPECT_FLOAT_EQ(attacker.ComputeDamage(defender, 50.0f, critical, blocked, 0.0f, 0.0f), 120.0f);
  EXPECT_TRUE(critical);
}
