/*
 * Checks how a player draws talents and what the levels are worth. The player level opens rows of
 * the cost table, the number of paid draws picks the row that sets the price, and PickTalent
 * chooses by weight among talents that are below their cap and within the level requirement.
 * DrawTalent joins these steps and ApplyTalents turns the levels into hero bonuses. Draw count and
 * levels are kept in the record, and the manager is a shared instance, so each test starts from a
 * reset and relies on a fixed random seed where picks matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Utils/RandomUtils.h"
#include "Main/GameManager/TalentManager.h"
#include "ProgressionFixture.h"

namespace {

// Talents 4 (capped at 2), 5 and 12 from level 1; talent 9 from level 5.
const std::string kTalents = R"({"Data": [
  {"Id": 4, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 2, "EffectPerLv": 0.02, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 5, "UnlockNeedLv": 1, "Weight": 30, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.03, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 12, "UnlockNeedLv": 1, "Weight": 60, "NameLanguage": "n", "MaxLv": -1, "EffectPerLv": 0.05, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"},
  {"Id": 9, "UnlockNeedLv": 5, "Weight": 1000, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.01, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"}
]})";

// Draws 1 and 2 open at level 1, draw 3 at level 2, draws 4 and 5 at level 4.
const std::string kCosts = R"({"Data": [
  {"Id": 1, "NeedLevel": 1, "NeedGold": 100},
  {"Id": 2, "NeedLevel": 1, "NeedGold": 200},
  {"Id": 3, "NeedLevel": 2, "NeedGold": 300},
  {"Id": 4, "NeedLevel": 4, "NeedGold": 400},
  {"Id": 5, "NeedLevel": 4, "NeedGold": 500}
]})";

class TalentManagerTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    UseTable("Talent", kTalents);
    UseTable("TalentCost", kCosts);
    // At level 1 two draws are open and talent 9 is out of reach. Tests that need more raise the
    // level themselves.
    Record().SetLevel(1);
    Talents().ResetTalents();
  }
  static TalentManager& Talents() { return *TalentManager::Instance(); }
  // A draw adds one level, so the sum tells how many took effect whichever talents were picked.
  std::int32_t TotalLevels() {
    std::int32_t sum = 0;
    for (const auto& [id, level] : Record().TalentLevelMap()) sum += level;
    return sum;
  }
};

TEST_F(TalentManagerTest, DrawsOpenWithThePlayerLevel) {
  struct Case {
    std::int32_t level, used, remaining, unlocked, nextLevel, nextCount;
  };
  // Take {2, 1, 2, 3, 4, 2}: at level 2 three cost rows are open and one is used, so 2 remain; the
  // next rows open at level 4, two of them together. Where no further row exists, both next values
  // are 0.
  const std::vector<Case> cases = {
      {1, 0, 2, 2, 2, 1}, {1, 2, 0, 2, 2, 1}, {2, 1, 2, 3, 4, 2},
      {3, 0, 3, 3, 4, 2}, {4, 5, 0, 5, 0, 0}, {9, 3, 2, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", used " + std::to_string(c.used));
    Record().SetLevel(c.level);
    Record().SetTalentCount(c.used);
    // Starts at -1, which no case expects, so an output that is never written fails the check.
    std::int32_t unlocked = -1;
    std::int32_t used = -1;
    EXPECT_EQ(Talents().GetRemainingDraws(unlocked, used), c.remaining);
    EXPECT_EQ(unlocked, c.unlocked);
    EXPECT_EQ(used, c.used);
    std::int32_t next = -1;
    EXPECT_EQ(Talents().GetNextDrawUnlock(c.level, next), c.nextCount);
    EXPECT_EQ(next, c.nextLevel);
  }
}

TEST_F(TalentManagerTest, ThePriceIsThatOfTheNextDrawsCostRow) {
  // After n draws the price is that of row n + 1: 4 draws lead to row 5 and 500 gold, and 5 draws
  // find no row and give 0. The player stays at level 1 throughout, so the price of 300 shows that
  // the level is not considered here.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 100}, {1, 200}, {2, 300}, {4, 500}, {5, 0}};
  for (const auto& [draws, price] : cases) {
    Record().SetTalentCount(draws);
    EXPECT_EQ(Talents().GetDrawCost(), price) << "after " << draws << " draws";
  }
}

TEST_F(TalentManagerTest, DrawsPayEachRowsPriceUntilNoDrawIsLeft) {
  Record().SetGold(1000);
  bool forced = false;
  GameDataProxy::SetCloudSaveHook([&](GameData&, bool isForce) {
    forced = isForce;
    return true;
  });
  // Read just before the first draw, so the check below proves that payment, count and level go
  // out in one save.
  const int saves = Record().SaveCount();

  const TalentEntity* first = Talents().DrawTalent();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Record().Gold(), 900);
  EXPECT_EQ(Record().TalentCount(), 1);
  EXPECT_EQ(Talents().GetTalentLevel(first->Id), 1);
  EXPECT_EQ(Record().SaveCount(), saves + 1);
  EXPECT_TRUE(forced);

  ASSERT_NE(Talents().DrawTalent(), nullptr);
  EXPECT_EQ(Record().Gold(), 700);
  EXPECT_EQ(Record().TalentCount(), 2);
  EXPECT_EQ(TotalLevels(), 2);

  // Level 1 opens two draws only: the third changes nothing, though gold would pay it.
  EXPECT_EQ(Talents().DrawTalent(), nullptr);
  EXPECT_EQ(Record().Gold(), 700);
  EXPECT_EQ(Record().TalentCount(), 2);
  EXPECT_EQ(TotalLevels(), 2);
}

TEST_F(TalentManagerTest, ADrawThatGoldCannotPayChangesNothing) {
  // One gold short of the first price.
  Record().SetGold(99);
  std::int32_t cost = 0;
  // The cost is written even when the answer is no, so a caller can still show the price.
  EXPECT_FALSE(Talents().CanDrawTalent(cost));
  EXPECT_EQ(cost, 100);
  EXPECT_EQ(Talents().DrawTalent(), nullptr);
  EXPECT_EQ(Record().Gold(), 99);
  EXPECT_EQ(Record().TalentCount(), 0);
  // The map stays empty, without an entry at level 0 for a talent that was nearly drawn.
  EXPECT_EQ(Record().TalentLevelMap().Count(), 0u);
}

TEST_F(TalentManagerTest, PicksByWeightAmongTheCandidatesInTableOrder) {
  // Talent 4 at its cap and talent 9 above the player level leave 5 and 12, weights 30 and 60.
  Talents().SetTalentLevel(4, 2);
  std::vector<std::int64_t> picks;
  // Picking does not raise a level, so the candidates and weights are the same for all 40 picks.
  for (int i = 0; i < 40; ++i) picks.push_back(Talents().PickTalent());

  // Restarts the random sequence to replay the picks. This matches as long as nothing draws a
  // number before the loop above and each pick takes a single weighted choice.
  RandomUtils::Seed(DefaultSeed);
  // Same order as ids below, which is the table order; swapped rows would map the same random
  // numbers to other talents. The weight of 1000 of talent 9 is absent, as it would otherwise win
  // nearly every pick.
  const std::vector<std::int32_t> weights = {30, 60};
  const std::vector<std::int64_t> ids = {5, 12};
  std::vector<std::int64_t> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(ids[static_cast<std::size_t>(RandomUtils::PickWeightedIndex(weights))]);
  EXPECT_EQ(picks, expected);
  // Both talents must turn up, so the comparison cannot pass on a sequence that holds just one of
  // them.
  EXPECT_NE(std::count(picks.begin(), picks.end(), 5), 0);
  EXPECT_NE(std::count(picks.begin(), picks.end(), 12), 0);
}

TEST_F(TalentManagerTest, TheSameSeedDrawsTheSameTalents) {
  // Resets the record first, so that the seed alone decides the outcome. The loop ends when
  // DrawTalent returns null, here after the five rows open at level 4.
  auto drawAll = [&] {
    Talents().ResetTalents();
    Record().SetLevel(4);
    Record().SetGold(1500);
    std::vector<std::int64_t> ids;
    while (const TalentEntity* t = Talents().DrawTalent()) ids.push_back(t->Id);
    return ids;
  };
  RandomUtils::Seed(7);
  auto first = drawAll();
  RandomUtils::Seed(7);
  auto second = drawAll();
  EXPECT_EQ(first.size(), 5u);  // 100 + 200 + 300 + 400 + 500
  EXPECT_EQ(first, second);
  EXPECT_EQ(Record().Gold(), 0);
}

TEST_F(TalentManagerTest, CappedTalentsLeaveTheDrawAndNoCandidateMeansNoDraw) {
  Record().SetLevel(4);
  Record().SetGold(100000);
  // Without the cap, talent 4 would get about 10 in 100 of these levels, or 20. With it, the other
  // two talents take up the rest and the total is still 200.
  Talents().AddRandomTalentLevels(200);
  EXPECT_EQ(Talents().GetTalentLevel(4), 2);  // capped at 2, however many draws
  EXPECT_EQ(Talents().GetTalentLevel(9), 0);  // needs level 5
  EXPECT_EQ(TotalLevels(), 200);
  EXPECT_EQ(Record().TalentCount(), 0);  // free levels count no draw
  EXPECT_EQ(Record().Gold(), 100000);

  Record().SetLevel(0);  // below every talent's level requirement
  // 0 stands for no talent.
  EXPECT_EQ(Talents().PickTalent(), 0);
}

TEST_F(TalentManagerTest, NoCandidateLeavesGoldAndCountAlone) {
  // The single talent is put at its cap. Gold and open draws are both at hand, so the missing
  // candidate is the sole reason for the refusal, and it must be found before anything is paid.
  UseTable("Talent", R"({"Data": [
    {"Id": 4, "UnlockNeedLv": 1, "Weight": 10, "NameLanguage": "n", "MaxLv": 1, "EffectPerLv": 0.02, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"}
  ]})");
  Talents().SetTalentLevel(4, 1);
  Record().SetGold(1000);
  EXPECT_EQ(Talents().DrawTalent(), nullptr);
  EXPECT_EQ(Record().Gold(), 1000);
  EXPECT_EQ(Record().TalentCount(), 0);
}

TEST_F(TalentManagerTest, AppliesEffectPerLevelToStatsAndTheTable) {
  Talents().SetTalentLevel(4, 2);   // AttackRate 0.02 x 2
  Talents().SetTalentLevel(5, 3);   // HpMaxRate 0.03 x 3
  Talents().SetTalentLevel(12, 4);  // ExtraGold 0.05 x 4, to the table
  Talents().SetTalentLevel(9, 1);   // CriticalChance 0.01
  // The level stays in the record although the table has no such row. It must be reported without
  // stopping the talents that do exist.
  Talents().SetTalentLevel(99, 5);  // no longer a talent row: skipped

  OuterData bonus;
  // Starts above 0 to tell adding from overwriting: 1.0 + 0.02 x 2 = 1.04. The table entry works
  // alike: 0.5 + 0.05 x 4 = 0.7.
  bonus.AttackRate = 1.0f;  // added to
  HeroData::TalentStatMap table{{TalentIdType::ExtraGold, 0.5f}};
  EXPECT_NO_THROW(Talents().ApplyTalents(bonus, table));
  EXPECT_NEAR(bonus.AttackRate, 1.04f, 1e-6f);
  EXPECT_NEAR(bonus.HpMaxRate, 0.09f, 1e-6f);
  EXPECT_NEAR(bonus.CriticalChance, 0.01f, 1e-6f);
  EXPECT_EQ(bonus.DefenseRate, 0.0f);
  EXPECT_EQ(bonus.HpMax, 0.0f);
  // One entry, so the stat talents did not reach the table as well.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_NEAR(table[TalentIdType::ExtraGold], 0.7f, 1e-6f);
  EXPECT_TRUE(Reported("99"));

  // A second call with empty outputs gives the plain bonuses, so the manager carries nothing over
  // from the first.
  OuterData again;
  HeroData::TalentStatMap againTable;
  Talents().ApplyTalents(again, againTable);
  EXPECT_NEAR(again.AttackRate, 0.04f, 1e-6f);
  EXPECT_NEAR(againTable[TalentIdType::ExtraGold], 0.2f, 1e-6f);
}

// Every talent at level 2 of 0.25 per level, alone: the stat talents land in their own bonus
// field and nowhere else; the others go to the table under their own id.
TEST_F(TalentManagerTest, EachTalentLandsInItsOwnField) {
  std::string rows;
  for (int id = 1; id <= 15; ++id) {
    rows += std::string(rows.empty() ? "" : ",") + R"({"Id": )" + std::to_string(id) +
            R"(, "UnlockNeedLv": 1, "Weight": 1, "NameLanguage": "n", "MaxLv": 0, "EffectPerLv": 0.25, "TipsLanguage": "t", "ExtraReward": 0, "Image": "i"})";
  }
  UseTable("Talent", R"({"Data": [)" + rows + "]}");
  struct Case {
    TalentIdType id;
    float OuterData::*field;  // null: the talent goes to the table
  };
  // Pairs a talent with the field it should change, through a member pointer, so one loop can
  // check them all.
  const std::vector<Case> cases = {
      {TalentIdType::AtkMaxRate, &OuterData::AttackRate},
      {TalentIdType::HpMaxRate, &OuterData::HpMaxRate},
      {TalentIdType::DefMaxRate, &OuterData::DefenseRate},
      {TalentIdType::DamageReduction, &OuterData::DamageReduction},
      {TalentIdType::CriticalChance, &OuterData::CriticalChance},
      {TalentIdType::CriticalDamage, &OuterData::CriticalDamage},
      {TalentIdType::Evasion, &OuterData::Evasion},
      {TalentIdType::EquipCurrency, nullptr},
      {TalentIdType::EndWaveHeal, nullptr},
      {TalentIdType::StartRogueBuff, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("talent " + std::to_string(static_cast<int>(c.id)));
    // Without the reset, the talents of earlier cases would add their bonuses to this one.
    Talents().ResetTalents();
    Talents().SetTalentLevel(static_cast<std::int64_t>(c.id), 2);
    OuterData bonus;
    HeroData::TalentStatMap table;
    Talents().ApplyTalents(bonus, table);
    OuterData expected;
    if (c.field) {
      // 2 x 0.25 is exactly 0.5 in binary, so the whole struct can be compared for equality below.
      // That comparison also catches a bonus that lands in a second field.
      expected.*c.field = 0.5f;
      EXPECT_EQ(table.size(), 0u);
    } else {
      ASSERT_EQ(table.size(), 1u);
      EXPECT_FLOAT_EQ(table[c.id], 0.5f);
    }
    EXPECT_EQ(bonus, expected);
  }
}

TEST_F(TalentManagerTest, ResetClearsLevelsAndDraws) {
  Talents().SetTalentLevel(5, 3);
  Record().SetTalentCount(3);
  Talents().ResetTalents();
  EXPECT_EQ(Record().TalentCount(), 0);
  EXPECT_FALSE(Talents().HasTalent(5));
  // The entries are removed, not set to 0.
  EXPECT_EQ(Record().TalentLevelMap().Count(), 0u);
}

}  // namespace
