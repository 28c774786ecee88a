#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Game/Rogue/RogueManager.h"

namespace {

// Where each buff type lands, written out per type: a buff read into the wrong total (or the
// wrong element family) changes another field and the whole-record comparison shows it.
struct BuffLanding {
  const char* name;
  BuffType type;
  std::function<void(InnerData&, float)> expect;
};
void PrintTo(const BuffLanding& c, std::ostream* os) { *os << c.name; }

void AddFirst(HeroOtherMap& map, HeroOtherType key, float amount) {
  std::vector<float>& values = map[key];
  if (values.empty()) values.push_back(0.0f);
  values[0] += amount;
}

BuffEntity Buff(BuffType type, float effect) {
  BuffEntity buff;
  buff.BuffEnum = static_cast<std::int32_t>(type);
  buff.Effect = effect;
  return buff;
}

class BuffLands : public ::testing::TestWithParam<BuffLanding> {};

}  // namespace

TEST_P(BuffLands, InItsOwnTotalAndNowhereElse) {
  const BuffLanding& c = GetParam();
  InnerData totals;
  RogueManager::BuffStatMap stats;
  // Two buffs of the type add up; the second lands on the first one's element.
  RogueManager::ApplyBuff(totals, stats, Buff(c.type, 2.5f));
  RogueManager::ApplyBuff(totals, stats, Buff(c.type, 1.25f));
  InnerData expected;
  c.expect(expected, 2.5f);
  c.expect(expected, 1.25f);
  EXPECT_EQ(totals, expected);
  EXPECT_TRUE(stats.size() == 0u) << "a type with a total of its own is not kept as a plain stat";
}

INSTANTIATE_TEST_SUITE_P(
    EveryTotalledType, BuffLands,
    ::testing::Values(
        BuffLanding{"AttackRate", BuffType::AttackRate, [](InnerData& d, float e) { d.AttackRate += e; }},
        BuffLanding{"DamageReduction", BuffType::DamageReduction, [](InnerData& d, float e) { d.DamageReduction += e; }},
        BuffLanding{"DefenseRate", BuffType::DefenseRate, [](InnerData& d, float e) { d.DefenseRate += e; }},
        BuffLanding{"TwiceChance", BuffType::TwiceChance, [](InnerData& d, float e) { d.TwiceChance += e; }},
        BuffLanding{"CriticalChance", BuffType::CriticalChance, [](InnerData& d, float e) { d.CriticalChance += e; }},
        BuffLanding{"CriticalDamage", BuffType::CriticalDamage, [](InnerData& d, float e) { d.CriticalDamage += e; }},
        // Truncated per buff: 2.5 and 1.25 give 2 + 1.
        BuffLanding{"AttackCombo", BuffType::AttackCombo,
                    [](InnerData& d, float e) { d.AttackCombo += static_cast<std::int32_t>(e); }},
        BuffLanding{"LifeSteal", BuffType::LifeSteal, [](InnerData& d, float e) { d.LifeSteal += e; }},
        BuffLanding{"Evasion", BuffType::Evasion, [](InnerData& d, float e) { d.Evasion += e; }},
        BuffLanding{"PoisonAttack", BuffType::PoisonAttack,
                    [](InnerData& d, float e) { AddFirst(d.OthersRate, HeroOtherType::Poison, e); }},
        BuffLanding{"PoisonRadius", BuffType::PoisonRadius, [](InnerData& d, float e) { d.RadiusRate += e; }},
        BuffLanding{"FreezeRate", BuffType::FreezeRate,
                    [](InnerData& d, float e) { AddFirst(d.Others, HeroOtherType::Freeze, e); }},
        BuffLanding{"FreezeKill", BuffType::FreezeKill,
                    [](InnerData& d, float e) { AddFirst(d.OthersExtra, HeroOtherType::Freeze, e); }},
        BuffLanding{"FreezeRadius", BuffType::FreezeRadius, [](InnerData& d, float e) { d.RadiusRate += e; }},
        BuffLanding{"SubSummonAtkNum", BuffType::SubSummonAtkNum,
                    [](InnerData& d, float e) { AddFirst(d.Others, HeroOtherType::Summon, e); }},
        BuffLanding{"SummonAtkAdd", BuffType::SummonAtkAdd,
                    [](InnerData& d, float e) { AddFirst(d.OthersRate, HeroOtherType::Summon, e); }},
        BuffLanding{"SummonHpAdd", BuffType::SummonHpAdd,
                    [](InnerData& d, float e) { AddFirst(d.OthersExtra, HeroOtherType::Summon, e); }},
        BuffLanding{"RandomAtkNum", BuffType::RandomAtkNum,
                    [](InnerData& d, float e) { AddFirst(d.Others, HeroOtherType::Assassin, e); }},
        BuffLanding{"AssCriticalDamage", BuffType::AssCriticalDamage,
                    [](InnerData& d, float e) { d.CriticalDamage += e; }},
        BuffLanding{"Block", BuffType::Block, [](InnerData& d, float e) { d.BlockChance += e; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The types without a total of their own are kept by type, summed, and touch no total.
TEST(RogueManagerTest, OtherTypesAreKeptAsPlainStats) {
  InnerData totals;
  RogueManager::BuffStatMap stats;
  for (BuffType type : {BuffType::Heal, BuffType::ClawScale, BuffType::Ricochet, BuffType::KillHeal}) {
    RogueManager::ApplyBuff(totals, stats, Buff(type, 0.5f));
    RogueManager::ApplyBuff(totals, stats, Buff(type, 0.25f));
  }
  EXPECT_EQ(totals, InnerData{});
  ASSERT_EQ(stats.size(), 4u);
  for (BuffType type : {BuffType::Heal, BuffType::ClawScale, BuffType::Ricochet, BuffType::KillHeal}) {
    const float* value = stats.Find(type);
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(*value, 0.75f);
  }
}
