#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Core/GameObject.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/RandomUtils.h"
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

// ---- The pool: rolls, refresh prices and the hero deck, on tables of the case's own. ----

namespace {

using Ids = std::vector<std::int64_t>;
using IdSet = std::set<std::int64_t>;
using Currencies = RogueManager::CurrencyCountMap;
using Levels = RogueManager::LevelMap;

// One row of a case's Buff table; Cost as its JSON text.
struct Row {
  std::int64_t id;
  std::int64_t type;
  const char* buffEnum;
  std::int32_t quality;
  std::int32_t maxLv;
  const char* cost;
  std::int32_t weight;
};

std::string BuffTable(std::initializer_list<Row> rows) {
  std::string json = R"({"Data": [)";
  bool first = true;
  for (const Row& r : rows) {
    if (!first) json += ",";
    first = false;
    json += fmt::format(
        R"({{"Id": {}, "Type": {}, "BuffEnum": "{}", "Effect": 1, "BuffNameLanguage": "buff_name_1", )"
        R"("Quality": {}, "MaxLv": {}, "DescLanguage": "buff_desc_1", "Cost": {}, "Weight": {}, )"
        R"("Image": "icon_buff_1"}})",
        r.id, r.type, r.buffEnum, r.quality, r.maxLv, r.cost, r.weight);
  }
  return json + "]}";
}

const std::string kRefreshTable =
    R"({"Data": [{"Id": 1, "BallNum": 10}, {"Id": 2, "BallNum": 20}, {"Id": 3, "BallNum": 30}]})";

// Enough rolls that every buff of a pool of a few equal weights comes up (a miss has odds far
// below one in a million), on the fixture's fixed seed.
constexpr int kRolls = 400;

IdSet Union(const IdSet& a, const IdSet& b) {
  IdSet out = a;
  out.insert(b.begin(), b.end());
  return out;
}

class RogueManagerPoolTest : public BattleFixture {
 protected:
  // The manager placed as the battle scene places it, on the given tables.
  RogueManager& Pool(const std::string& buffs, const std::string& refresh = kRefreshTable) {
    UseTable("Buff", buffs);
    UseTable("BuffRefresh", refresh);
    Engine::GameObject::Create("Tables")->AddComponent<EntityManager>();
    return *Engine::GameObject::Create("Rogue")->AddComponent<RogueManager>();
  }

  struct Sample {
    std::vector<Ids> rolls;
    // The ids seen at the given positions of a roll.
    IdSet At(std::initializer_list<std::size_t> positions) const {
      IdSet seen;
      for (const Ids& roll : rolls) {
        for (std::size_t p : positions) {
          if (p < roll.size()) seen.insert(roll[p]);
        }
      }
      return seen;
    }
    IdSet All() const { return At({0, 1, 2}); }
  };

  static Sample Roll(RogueManager& pool, Currencies currencies, const Levels& levels = {}, std::int64_t heroId = 7,
                     bool isFinal = false, bool highQualityOnly = false, int n = kRolls) {
    Sample sample;
    for (int i = 0; i < n; ++i) {
      Currencies held = currencies;
      sample.rolls.push_back(pool.RollBuffChoices(held, levels, heroId, isFinal, highQualityOnly));
    }
    return sample;
  }

  static IdSet Qualities(RogueManager& pool, const IdSet& ids) {
    IdSet qualities;
    for (std::int64_t id : ids) qualities.insert(pool.GetBuff(id)->Quality);
    return qualities;
  }
};

}  // namespace

// Which buffs a roll draws from: the first two cards only from what the run can pay (free, or
// every Cost entry covered, a currency never held counting 0), the third also from the rest;
// buffs of another hero never, buffs of Type -1 not in the last choice.
TEST_F(RogueManagerPoolTest, TheTwoPoolsFollowTheCostsTheHeroAndTheRunsPosition) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 0, "[[1, 2]]", 10},           // Red 2
      {2, 0, "DefenseRate", 1, 0, "[[2, 1], [3, 1]]", 10},  // Blue 1 and Green 1
      {3, 0, "Evasion", 1, 0, "[]", 10},                    // free
      {4, 0, "Heal", 1, 0, "[[9, 3]]", 10},                 // White 3
      {5, 7, "PoisonAttack", 1, 0, "[]", 10},               // hero 7's
      {6, 8, "FreezeRate", 1, 0, "[]", 10},                 // hero 8's
      {7, -1, "ClawAgain", 1, 0, "[]", 10},                 // never in the last choice
      {8, 0, "Block", 1, 0, "[[-1, 1]]", 10},               // Special 1
  }));
  struct Case {
    const char* name;
    Currencies currencies;
    std::int64_t heroId;
    bool isFinal;
    IdSet affordable, unaffordable;
  };
  const std::vector<Case> cases = {
      {"nothing held", {}, 7, false, {3, 5, 7}, {1, 2, 4, 8}},
      {"red pays its one entry", {{BuffCurrency::Red, 2}}, 7, false, {1, 3, 5, 7}, {2, 4, 8}},
      {"one entry short is unaffordable", {{BuffCurrency::Blue, 1}}, 7, false, {3, 5, 7}, {1, 2, 4, 8}},
      {"both entries paid", {{BuffCurrency::Blue, 1}, {BuffCurrency::Green, 1}}, 7, false, {2, 3, 5, 7}, {1, 4, 8}},
      {"white pays white costs", {{BuffCurrency::White, 3}}, 7, false, {3, 4, 5, 7}, {1, 2, 8}},
      {"special pays special costs", {{BuffCurrency::Special, 1}}, 7, false, {3, 5, 7, 8}, {1, 2, 4}},
      {"another hero", {}, 8, false, {3, 6, 7}, {1, 2, 4, 8}},
      {"a hero without buffs of its own", {}, 9, false, {3, 7}, {1, 2, 4, 8}},
      {"the last choice", {}, 7, true, {3, 5}, {1, 2, 4, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample sample = Roll(pool, c.currencies, {}, c.heroId, c.isFinal);
    EXPECT_EQ(sample.At({0, 1}), c.affordable);
    EXPECT_EQ(sample.All(), Union(c.affordable, c.unaffordable));
  }
}

// About 3 rolls in 10 take the third card from the unaffordable pool (whatever its quality:
// that pool is not narrowed); without unaffordable buffs the chance is not even rolled.
TEST_F(RogueManagerPoolTest, TheThirdCardIsUnaffordableInThreeRollsOfTen) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 4, 0, "[]", 10},
      {2, 0, "DefenseRate", 5, 0, "[]", 10},
      {3, 0, "Evasion", 4, 0, "[]", 10},
      {4, 0, "LifeSteal", 5, 0, "[]", 10},
      {9, 0, "Heal", 1, 0, "[[1, 99]]", 10},
  }));
  constexpr int kMany = 4000;
  // Red 20: the affordable cards are narrowed to Quality above 3, the unaffordable one is Q1.
  Sample sample = Roll(pool, {{BuffCurrency::Red, 20}}, {}, 7, false, false, kMany);
  int third = 0;
  for (const Ids& roll : sample.rolls) {
    ASSERT_EQ(roll.size(), 3u);
    EXPECT_NE(roll[0], 9);
    EXPECT_NE(roll[1], 9);
    if (roll[2] == 9) ++third;
  }
  EXPECT_NEAR(static_cast<double>(third) / kMany, RogueManager::UnaffordableThirdChance, 0.03);

  // Everything affordable: no unaffordable card, and the stream is the picks' alone.
  RandomUtils::Seed(5);
  Ids rich = Roll(pool, {{BuffCurrency::Red, 99}}, {}, 7, false, false, 1).rolls.front();
  RandomUtils::Seed(5);
  Currencies held{{BuffCurrency::Red, 99}};
  EXPECT_EQ(rich, pool.PickBuffChoices(pool.GetBuffsForType(7), {}, held, false, 99));
}

// The currency total (every currency but White) narrows the affordable cards: 8 or more to
// Quality above 1, 15 or more to above 3; above 110 no narrowing. A narrowing that leaves
// nothing falls back to the whole affordable pool (here the third card at 15 or more).
TEST_F(RogueManagerPoolTest, TheCurrencyTotalNarrowsTheQuality) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 0, "[]", 10},
      {2, 0, "DefenseRate", 1, 0, "[]", 10},
      {3, 0, "Evasion", 2, 0, "[]", 10},
      {4, 0, "LifeSteal", 3, 0, "[]", 10},
      {5, 0, "Block", 4, 0, "[]", 10},
      {6, 0, "KillHeal", 5, 0, "[]", 10},
  }));
  struct Case {
    const char* name;
    Currencies currencies;
    IdSet firstTwo, third;  // qualities seen
  };
  const IdSet all = {1, 2, 3, 4, 5};
  const std::vector<Case> cases = {
      {"nothing held", {}, all, all},
      {"7 red", {{BuffCurrency::Red, 7}}, all, all},
      {"8 red", {{BuffCurrency::Red, 8}}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {"14 red", {{BuffCurrency::Red, 14}}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {"15 red", {{BuffCurrency::Red, 15}}, {4, 5}, {1, 2, 3}},
      {"110 red", {{BuffCurrency::Red, 110}}, {4, 5}, {1, 2, 3}},
      {"111 red", {{BuffCurrency::Red, 111}}, all, all},
      {"white never counts", {{BuffCurrency::Red, 7}, {BuffCurrency::White, 500}}, all, all},
      {"special counts", {{BuffCurrency::Blue, 7}, {BuffCurrency::Special, 1}}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {"the gems add up", {{BuffCurrency::Red, 5}, {BuffCurrency::Blue, 5}, {BuffCurrency::Green, 5}}, {4, 5},
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample sample = Roll(pool, c.currencies);
    EXPECT_EQ(Qualities(pool, sample.At({0, 1})), c.firstTwo);
    EXPECT_EQ(Qualities(pool, sample.At({2})), c.third);
  }
}

// A currency buff that comes up is replaced by the first table buff paying the scarcest
// currency (White left out, ties at random), whatever that buff's level, hero or cost; when the
// scarcest is Special the pick stays. The map passed in gains the missing gem entries.
TEST_F(RogueManagerPoolTest, ACurrencyBuffTopsUpTheScarcestGem) {
  // Buff 11, the first CurrencyBlue, is at its MaxLv in every case and costs more than held, so
  // it is in no pool: when it is offered it came from the replacement.
  RogueManager& pool = Pool(BuffTable({
      {10, -1, "CurrencyRed", 1, 0, "[]", 10},
      {11, -1, "CurrencyBlue", 1, 1, "[[1, 99]]", 10},
      {12, -1, "CurrencyGreen", 1, 0, "[]", 10},
      {13, -1, "CurrencyRed", 1, 0, "[]", 10},
      {14, -1, "CurrencyBlue", 1, 0, "[]", 10},
      {15, -1, "CurrencyGreen", 1, 0, "[]", 10},
      {20, 0, "AttackRate", 1, 0, "[]", 10},
      {21, 0, "DefenseRate", 1, 0, "[]", 10},
  }));
  const Levels levels{{11, 1}};
  const IdSet currencyIds = {10, 11, 12, 13, 14, 15};
  struct Case {
    const char* name;
    Currencies currencies;
    IdSet offered;  // the currency buffs seen
  };
  const std::vector<Case> cases = {
      {"blue and green tie", {{BuffCurrency::Red, 5}, {BuffCurrency::Blue, 2}, {BuffCurrency::Green, 2}}, {11, 12}},
      {"red is scarcest", {{BuffCurrency::Blue, 3}, {BuffCurrency::Green, 3}}, {10}},
      {"white is left out", {{BuffCurrency::White, 0}, {BuffCurrency::Red, 2}, {BuffCurrency::Blue, 1},
                             {BuffCurrency::Green, 3}}, {11}},
      {"none held: three-way tie", {}, {10, 11, 12}},
      {"special is scarcest: the pick stays",
       {{BuffCurrency::Red, 1}, {BuffCurrency::Blue, 1}, {BuffCurrency::Green, 1}, {BuffCurrency::Special, 0}},
       {10, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample sample = Roll(pool, c.currencies, levels);
    IdSet seen;
    for (std::int64_t id : sample.All()) {
      if (currencyIds.count(id)) seen.insert(id);
    }
    EXPECT_EQ(seen, c.offered);
  }

  // The tie is broken evenly.
  int blue = 0;
  int green = 0;
  for (const Ids& roll : Roll(pool, {{BuffCurrency::Red, 5}, {BuffCurrency::Blue, 2}, {BuffCurrency::Green, 2}},
                              levels, 7, false, false, 2000)
                             .rolls) {
    blue += static_cast<int>(std::count(roll.begin(), roll.end(), 11));
    green += static_cast<int>(std::count(roll.begin(), roll.end(), 12));
  }
  ASSERT_GT(blue + green, 0);
  EXPECT_NEAR(static_cast<double>(blue) / (blue + green), 0.5, 0.06);

  // The missing gems are written into the caller's map as 0 once a currency buff comes up.
  Currencies held{{BuffCurrency::Blue, 4}, {BuffCurrency::Green, 1}};
  RogueManager::BuffList onlyGreen{pool.GetBuff(12)};
  EXPECT_EQ(pool.PickBuffChoices(onlyGreen, {}, held, false, 0), Ids{10});
  EXPECT_EQ(held, (Currencies{{BuffCurrency::Blue, 4}, {BuffCurrency::Green, 1}, {BuffCurrency::Red, 0}}));
}

// A replacement that names a buff already offered drops that pick: no roll shows one buff
// twice, and every currency card on offer still pays the scarcest gem.
TEST_F(RogueManagerPoolTest, AReplacementNeverOffersABuffTwice) {
  RogueManager& pool = Pool(BuffTable({
      {10, 0, "CurrencyRed", 1, 0, "[]", 10},
      {11, 0, "CurrencyBlue", 1, 0, "[]", 10},
      {12, 0, "CurrencyGreen", 1, 0, "[]", 10},
  }));
  for (const Ids& roll : Roll(pool, {{BuffCurrency::Blue, 5}, {BuffCurrency::Green, 5}}).rolls) {
    EXPECT_EQ(roll, Ids{10});
  }
  for (const Ids& roll : Roll(pool, {}).rolls) {
    EXPECT_EQ(IdSet(roll.begin(), roll.end()).size(), roll.size());
  }
}

// Every buff of a negative Type counts toward one per roll, from both pools; the last choice
// leaves out only Type -1.
TEST_F(RogueManagerPoolTest, ARollHoldsAtMostOneNegativeBuff) {
  RogueManager& pool = Pool(BuffTable({
      {1, -1, "ClawAgain", 1, 0, "[]", 10},
      {2, -2, "ClawMore", 1, 0, "[]", 10},
      {3, -1, "ClawScale", 1, 0, "[[1, 5]]", 10},
      {4, 0, "AttackRate", 1, 0, "[]", 10},
      {5, 0, "DefenseRate", 1, 0, "[]", 10},
      {6, 0, "Evasion", 1, 0, "[[1, 5]]", 10},
  }));
  struct Case {
    const char* name;
    bool isFinal;
    IdSet negatives;
  };
  for (const Case& c : {Case{"any choice", false, {1, 2, 3}}, Case{"the last choice", true, {2}}}) {
    SCOPED_TRACE(c.name);
    IdSet seen;
    bool unaffordableAfterNegative = false;
    for (const Ids& roll : Roll(pool, {}, {}, 7, c.isFinal).rolls) {
      int negatives = 0;
      for (std::int64_t id : roll) {
        if (pool.GetBuff(id)->Type < 0) {
          ++negatives;
          seen.insert(id);
        }
      }
      EXPECT_LE(negatives, 1);
      if (roll.size() == 3 && pool.GetBuff(roll[0])->Type < 0 && roll[2] == 6) unaffordableAfterNegative = true;
    }
    EXPECT_EQ(seen, c.negatives);
    EXPECT_TRUE(unaffordableAfterNegative) << "the unaffordable pool keeps its other buffs";
  }
}

// A buff at its MaxLv is offered no more; MaxLv 0 or less is no limit.
TEST_F(RogueManagerPoolTest, ABuffAtItsMaxLevelIsNotOffered) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 1, "[]", 10},
      {2, 0, "DefenseRate", 1, 2, "[]", 10},
      {3, 0, "Evasion", 1, 0, "[]", 10},
      {4, 0, "LifeSteal", 1, -1, "[]", 10},
  }));
  struct Case {
    const char* name;
    Levels levels;
    IdSet offered;
  };
  const std::vector<Case> cases = {
      {"none taken", {}, {1, 2, 3, 4}},
      {"max 1 taken once", {{1, 1}}, {2, 3, 4}},
      {"max 2 taken once", {{2, 1}}, {1, 2, 3, 4}},
      {"max 2 taken twice", {{2, 2}}, {1, 3, 4}},
      {"beyond the max", {{2, 7}}, {1, 3, 4}},
      {"no limit", {{3, 1000}, {4, 1000}}, {1, 2, 3, 4}},
      {"two at their max", {{1, 1}, {2, 2}}, {3, 4}},
      {"all at their max but the unlimited", {{1, 1}, {2, 2}, {3, 9}}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample sample = Roll(pool, {}, c.levels);
    EXPECT_EQ(sample.All(), c.offered);
    for (const Ids& roll : sample.rolls) {
      EXPECT_EQ(roll.size(), std::min<std::size_t>(3, c.offered.size()));
    }
  }
}

// The hero deck lists the general buffs (Type 0 or less) and the hero's own, in table order;
// a roll for a hero offers no buff of another hero.
TEST_F(RogueManagerPoolTest, TheHeroDeckListsTheGeneralBuffsAndTheHerosOwn) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 0, "[]", 10},
      {2, 5, "PoisonAttack", 1, 0, "[]", 10},
      {3, -1, "ClawAgain", 1, 0, "[]", 10},
      {4, 6, "FreezeRate", 1, 0, "[]", 10},
      {5, -2, "ClawMore", 1, 0, "[]", 10},
      {6, 5, "PoisonRadius", 1, 0, "[]", 10},
  }));
  struct Case {
    const char* name;
    std::int64_t heroId;
    Ids deck;
  };
  const std::vector<Case> cases = {
      {"hero 5", 5, {1, 2, 3, 5, 6}},
      {"hero 6", 6, {1, 3, 4, 5}},
      {"a hero without buffs", 99, {1, 3, 5}},
      {"no hero", 0, {1, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ids deck;
    for (const BuffEntity* buff : pool.GetBuffsForType(c.heroId)) deck.push_back(buff->Id);
    EXPECT_EQ(deck, c.deck);
    EXPECT_EQ(Roll(pool, {}, {}, c.heroId).All(), IdSet(c.deck.begin(), c.deck.end()));
  }
}

// The free choice offers only Quality 4 or more, whatever the cost, still respecting levels,
// hero and position.
TEST_F(RogueManagerPoolTest, TheFreeChoiceOffersOnlyHighQuality) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 4, 0, "[[1, 99]]", 10},
      {2, 0, "DefenseRate", 5, 0, "[]", 10},
      {3, 0, "Evasion", 3, 0, "[]", 10},
      {4, 8, "FreezeRate", 4, 0, "[]", 10},
      {5, 0, "LifeSteal", 4, 1, "[]", 10},
      {6, -1, "ClawMore", 5, 0, "[]", 10},
  }));
  Sample sample = Roll(pool, {}, {{5, 1}}, 7, false, true);
  EXPECT_EQ(sample.All(), (IdSet{1, 2, 6}));
  EXPECT_EQ(Roll(pool, {}, {{5, 1}}, 7, true, true).All(), (IdSet{1, 2}));
}

// The price of a refresh by its number from 0: free while negative (the free refreshes), then
// the rows by Id = number + 1, the highest row's price beyond the table.
TEST_F(RogueManagerPoolTest, RefreshPricesClimbTheTableAndStayAtItsTop) {
  // Out of Id order: beyond the table the price is the highest Id's, not the last row's.
  RogueManager& pool =
      Pool(BuffTable({{1, 0, "AttackRate", 1, 0, "[]", 10}}),
           R"({"Data": [{"Id": 3, "BallNum": 30}, {"Id": 1, "BallNum": 10}, {"Id": 2, "BallNum": 20}]})");
  struct Case {
    std::int32_t refreshCount, price;
  };
  // Two free refreshes: the count starts at -2.
  for (const Case& c : std::vector<Case>{{-2, 0}, {-1, 0}, {0, 10}, {1, 20}, {2, 30}, {3, 30}, {100, 30},
                                         {std::numeric_limits<std::int32_t>::max(), 30},
                                         {std::numeric_limits<std::int32_t>::min(), 0}}) {
    EXPECT_EQ(pool.GetRefreshCost(c.refreshCount), c.price) << "refresh " << c.refreshCount;
  }
}

TEST_F(RogueManagerPoolTest, WithoutRefreshRowsEveryRefreshIsFree) {
  RogueManager& pool = Pool(BuffTable({{1, 0, "AttackRate", 1, 0, "[]", 10}}), R"({"Data": []})");
  for (std::int32_t count : {-1, 0, 5}) EXPECT_EQ(pool.GetRefreshCost(count), 0);
}

// Ids that name no row (a stale save) read as absent and are reported, never dereferenced.
TEST_F(RogueManagerPoolTest, AnUnknownBuffIdIsAbsent) {
  RogueManager& pool = Pool(BuffTable({{1, 0, "AttackRate", 1, 0, "[]", 10}, {2, 0, "Evasion", 2, 0, "[]", 10}}));
  ASSERT_NE(pool.GetBuff(2), nullptr);
  EXPECT_EQ(pool.GetBuff(2)->Quality, 2);
  EXPECT_EQ(pool.GetBuff(99), nullptr);
  EXPECT_TRUE(Reported("99"));
  EXPECT_EQ(pool.buffMap.Keys(), (Ids{1, 2}));
}

// Weights pick in proportion; an empty list or weights summing to 0 give no pick, and a roll
// whose pools weigh nothing offers nothing.
TEST_F(RogueManagerPoolTest, TheWeightedPickSkipsWhatWeighsNothing) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 0, "[]", 0},
      {2, 0, "Evasion", 1, 0, "[]", 0},
      {3, 0, "LifeSteal", 1, 0, "[]", 5},
  }));
  const BuffEntity* zero = pool.GetBuff(1);
  const BuffEntity* five = pool.GetBuff(3);
  EXPECT_EQ(RogueManager::PickWeightedBuff({}), nullptr);
  EXPECT_EQ(RogueManager::PickWeightedBuff({zero, pool.GetBuff(2)}), nullptr);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RogueManager::PickWeightedBuff({zero, five, zero}), five);
  // Only buff 3 weighs anything: one card, then the pool weighs nothing.
  for (const Ids& roll : Roll(pool, {}, {}, 7, false, false, 20).rolls) EXPECT_EQ(roll, Ids{3});
}

// The same seed rolls the same offer.
TEST_F(RogueManagerPoolTest, ASeedReplaysTheRolls) {
  RogueManager& pool = Pool(BuffTable({
      {1, 0, "AttackRate", 1, 0, "[]", 10},
      {2, 0, "DefenseRate", 2, 0, "[[1, 3]]", 10},
      {3, 0, "Evasion", 4, 0, "[]", 10},
      {4, -1, "CurrencyRed", 1, 0, "[]", 10},
      {5, -1, "CurrencyBlue", 1, 0, "[]", 10},
      {6, 0, "LifeSteal", 5, 0, "[[2, 9]]", 10},
  }));
  RandomUtils::Seed(77);
  Sample first = Roll(pool, {{BuffCurrency::Red, 1}}, {}, 7, false, false, 50);
  RandomUtils::Seed(77);
  Sample second = Roll(pool, {{BuffCurrency::Red, 1}}, {}, 7, false, false, 50);
  EXPECT_EQ(first.rolls, second.rolls);
}

// The build's own tables: every roll offers distinct cards the hero may take, three of them once
// the run holds a few gems. With nothing held only the free buffs are affordable, and those are
// all of Type -1: one of them at most, and none in the last choice, beside the unaffordable
// third when it comes up. The refresh prices start at the table's first row.
TEST_F(RogueManagerPoolTest, TheBuildsTablesOfferDistinctCardsOfTheHero) {
  Engine::GameObject::Create("Tables")->AddComponent<EntityManager>();
  RogueManager& pool = *Engine::GameObject::Create("Rogue")->AddComponent<RogueManager>();
  ASSERT_FALSE(pool.buffMap.empty());
  ASSERT_FALSE(pool.buffRefreshMap.empty());
  EXPECT_EQ(pool.GetRefreshCost(-1), 0);
  EXPECT_EQ(pool.GetRefreshCost(0), pool.buffRefreshMap.begin()->second.BallNum);
  struct Holding {
    Currencies held;
    std::size_t fewest;  // cards
  };
  const std::vector<Holding> holdings = {
      {{}, 0},
      {{{BuffCurrency::Red, 3}, {BuffCurrency::Blue, 1}, {BuffCurrency::White, 12}}, 3},
      {{{BuffCurrency::Red, 2}, {BuffCurrency::Blue, 2}, {BuffCurrency::Green, 2}}, 3},
      {{{BuffCurrency::Red, 9}, {BuffCurrency::Blue, 6}, {BuffCurrency::Green, 4}, {BuffCurrency::Special, 1}}, 3},
      {{{BuffCurrency::Red, 60}, {BuffCurrency::Blue, 60}, {BuffCurrency::Green, 60}}, 3},
  };
  for (const auto& [held, fewest] : holdings) {
    for (bool isFinal : {false, true}) {
      for (const Ids& roll : Roll(pool, held, {}, 1, isFinal, false, 100).rolls) {
        EXPECT_GE(roll.size(), fewest);
        EXPECT_LE(roll.size(), 3u);
        EXPECT_EQ(IdSet(roll.begin(), roll.end()).size(), roll.size());
        for (std::int64_t id : roll) {
          const BuffEntity* buff = pool.GetBuff(id);
          ASSERT_NE(buff, nullptr);
          EXPECT_TRUE(buff->Type <= 0 || buff->Type == 1) << "buff " << id;
          EXPECT_FALSE(isFinal && buff->Type == -1) << "buff " << id;
        }
      }
    }
  }
}
