/*
 * Checks equipment against small test tables: summing stats, equipping, levelling slots, merging
 * copies and listing what is held. State sits in the player record as four maps, for copies held
 * per item, and for the item, level and scrolls of each slot. Levels belong to the slot and not to
 * the item in it, and the quality of items ever held for a slot limits how far it can be levelled.
 * Most tests write these maps directly, call the manager once or twice, then compare the record
 * and the returned values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EquipTestTables.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/EquipManager.h"
#include "ProgressionFixture.h"

namespace {

using StatTable = HeroData::EquipStatMap;

class EquipManagerTest : public ProgressionFixture {
 protected:
  // The tables are swapped in before the reset, so the reset and everything after it work with the
  // test rows.
  void SetUp() override {
    ProgressionFixture::SetUp();
    for (const auto& [name, json] : EquipTestTables::All()) UseTable(name, *json);
    Equip().ResetEquipment();
  }

  static EquipManager& Equip() { return *EquipManager::Instance(); }

  // A count of 0 still creates the key. Held once and merged away is a different state from never
  // held: the first keeps raising the slot cap and the shown ladder, though the item cannot be
  // equipped.
  void Hold(std::int64_t itemId, std::int32_t count) { Record().EquipCountMap().Set(itemId, count); }
  // Goes around the checks of EquipItem, so a test can put an unknown item into a slot or set up a
  // slot in any order.
  void Put(std::int32_t slot, std::int64_t itemId) { Record().PosEquippedMap().Set(slot, itemId); }
  void SetLevel(std::int32_t slot, std::int32_t level) { Record().PosEquipLevelMap().Set(slot, level); }
  void SetScrolls(std::int32_t slot, std::int32_t n) { Record().PosEquipCurrencyMap().Set(slot, n); }
  std::int32_t Count(std::int64_t itemId) { return Equip().GetEquipCount(itemId); }
};

// ---------------------------------------------------------------------------------------------
// Stat sums. The expected numbers are worked out from the test tables by hand.

struct Bonus {
  // Every field defaults to zero, so a case names just what it expects and the rest is checked to
  // have stayed untouched. Designated initialisers must follow this declaration order.
  float HpMax = 0, HpMaxRate = 0, Attack = 0, AttackRate = 0, Defense = 0, DefenseRate = 0, TwiceChance = 0,
        CriticalChance = 0, CriticalDamage = 0, Evasion = 0, DamageReduction = 0, LifeSteal = 0, DamageReturn = 0;
};

void ExpectBonus(const OuterData& got, const Bonus& want) {
  // The sums are built from floats such as 0.1 and 0.2, which are not exact, so they are compared
  // within a small tolerance.
  constexpr float eps = 1e-5f;
  EXPECT_NEAR(got.HpMax, want.HpMax, eps) << "HpMax";
  EXPECT_NEAR(got.HpMaxRate, want.HpMaxRate, eps) << "HpMaxRate";
  EXPECT_NEAR(got.Attack, want.Attack, eps) << "Attack";
  EXPECT_NEAR(got.AttackRate, want.AttackRate, eps) << "AttackRate";
  EXPECT_NEAR(got.Defense, want.Defense, eps) << "Defense";
  EXPECT_NEAR(got.DefenseRate, want.DefenseRate, eps) << "DefenseRate";
  EXPECT_NEAR(got.TwiceChance, want.TwiceChance, eps) << "TwiceChance";
  EXPECT_NEAR(got.CriticalChance, want.CriticalChance, eps) << "CriticalChance";
  EXPECT_NEAR(got.CriticalDamage, want.CriticalDamage, eps) << "CriticalDamage";
  EXPECT_NEAR(got.Evasion, want.Evasion, eps) << "Evasion";
  EXPECT_NEAR(got.DamageReduction, want.DamageReduction, eps) << "DamageReduction";
  EXPECT_NEAR(got.LifeSteal, want.LifeSteal, eps) << "LifeSteal";
  EXPECT_NEAR(got.DamageReturn, want.DamageReturn, eps) << "DamageReturn";
}

// Equal sizes plus every wanted type being found means that no extra type slipped in. A failed
// ASSERT leaves only this helper; the calling test goes on.
void ExpectTable(const StatTable& got, const StatTable& want) {
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [type, values] : want) {
    const auto* entry = got.Find(type);
    ASSERT_NE(entry, nullptr) << "type " << static_cast<int>(type);
    EXPECT_NEAR((*entry)[0], values[0], 1e-5f) << "type " << static_cast<int>(type);
    EXPECT_NEAR((*entry)[1], values[1], 1e-5f) << "type " << static_cast<int>(type);
  }
}

struct SumCase {
  std::string name;
  std::vector<std::pair<std::int32_t, std::int64_t>> equipped;  // slot, item, in slot order
  std::vector<std::pair<std::int32_t, std::int32_t>> levels;    // slot, level (others stay 1)
  Bonus bonus;
  // Stats that have no field in the bonus record, and the row of a complete suit, end up here as a
  // pair of Stat1 and Stat2 sums.
  StatTable table;
  std::int64_t suit = 0;
};

TEST_F(EquipManagerTest, SumsSlotLevelsQualityLaddersAndTheFirstCompleteSuit) {
  const std::vector<SumCase> cases = {
      {"nothing equipped gives nothing, whatever the slot levels", {}, {{1, 6}, {2, 3}}, {}, {}, 0},
      // Level 3 of slot 1: 20 hp, 12 atk, 2 def. Ladder q1 (AttackRate 0.1), q2 has no row,
      // q3 (AttackDefenseRate 0.1 to both; its Stat2 is not read).
      {"quality 3 adds the rows of qualities 1 and 3", {{1, 1013}}, {{1, 3}}, {.HpMax = 20, .Attack = 12, .AttackRate = 0.2f, .Defense = 2, .DefenseRate = 0.1f}, {}, 0},
      // Level 1: 4 atk. Ladder adds q1, q3 as above and two ExtraGold rows (0.2, 1) + (0.3, 2).
      {"two rows of one table type share one entry", {{1, 1015}}, {}, {.Attack = 4, .AttackRate = 0.2f, .DefenseRate = 0.1f}, {{EquipStatType::ExtraGold, {0.5f, 3.0f}}}, 0},
      // Slot 1 level 2: 10 hp, 8 atk, 1 def, AttackRate 0.1. Slot 2 level 1: 50 hp, HpMaxRate 0.2.
      // Two suit-1 items reach its SuitNeedNum 2: its AttackRate row (0.25) goes to the table.
      {"a complete suit's row lands in the table, not the record", {{1, 1011}, {2, 1021}}, {{1, 2}}, {.HpMax = 60, .HpMaxRate = 0.2f, .Attack = 8, .AttackRate = 0.1f, .Defense = 1}, {{EquipStatType::AttackRate, {0.25f, 0.0f}}}, 1},
      // Slot 1: 4 atk, crit 0.05; slot 2: 50 hp, HpMaxRate 0.2; slot 3: 1/1/1; slot 4: 2/2/2.
      // Suits 2 and 1 are both complete; suit 2 is met first, so only its row counts.
      {"of two complete suits the first met in slot order wins", {{1, 2011}, {2, 1021}, {3, 2031}, {4, 1041}}, {}, {.HpMax = 53, .HpMaxRate = 0.2f, .Attack = 7, .Defense = 3, .CriticalChance = 0.05f}, {{EquipStatType::StartRogueBuff, {1.0f, 0.0f}}}, 2},
      // q7 of slot 1: the whole ladder incl. crit 0.05 (q6) and LifeSteal 0.1 (q7); level 6:
      // 50 hp, 24 atk, 5 def. One item, no suit.
      {"the top quality adds the whole ladder", {{1, 1017}}, {{1, 6}}, {.HpMax = 50, .Attack = 24, .AttackRate = 0.2f, .Defense = 5, .DefenseRate = 0.1f, .CriticalChance = 0.05f, .LifeSteal = 0.1f}, {{EquipStatType::ExtraGold, {0.5f, 3.0f}}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one record, so it is cleared each time; otherwise slot levels and items of
    // the previous case would leak into the sums.
    Equip().ResetEquipment();
    for (const auto& [slot, item] : c.equipped) {
      // The copy must be held before it can be equipped, as EquipItem refuses items that are not.
      Hold(item, 1);
      ASSERT_TRUE(Equip().EquipItem(slot, item));
    }
    for (const auto& [slot, level] : c.levels) SetLevel(slot, level);

    OuterData bonus;
    StatTable table;
    // Starts at -1, so an expected 0 proves that the call wrote "no suit" and did not just leave
    // the variable alone.
    std::int64_t suit = -1;
    Equip().SumEquipStats(bonus, table, suit);
    ExpectBonus(bonus, c.bonus);
    ExpectTable(table, c.table);
    EXPECT_EQ(suit, c.suit);
  }
}

// Each stat type of a quality-ladder row lands in its own bonus fields, or in the table the
// battle reads: item 1011 (slot 1 at level 1: 4 attack) with its one ladder row of the type,
// Stat1 0.3 and Stat2 0.7.
struct StatLanding {
  const char* name;
  EquipStatType type;
  Bonus bonus;  // besides the slot level's 4 attack
  bool toTable = false;
};
// GoogleTest finds this by overload and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const StatLanding& c, std::ostream* os) { *os << c.name; }

class EquipStatLands : public ProgressionFixture, public ::testing::WithParamInterface<StatLanding> {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The stats table is reduced to the single row 11, whose type comes from the parameter. Other
    // ladder steps then find no row, so whatever appears beyond the slot's 4 attack comes from the
    // type under test.
    const std::string stats = R"({"Data": [{"Id": 11, "Type": )" + std::to_string(static_cast<int>(GetParam().type)) +
                              R"(, "Stat1": 0.3, "Stat2": 0.7, "TextLang": "t"}]})";
    for (const auto& [name, json] : EquipTestTables::All()) UseTable(name, name == "EquipStats" ? stats : *json);
    EquipManager::Instance()->ResetEquipment();
  }
};

TEST_P(EquipStatLands, InItsOwnFields) {
  const StatLanding& c = GetParam();
  auto& equip = *EquipManager::Instance();
  Record().EquipCountMap().Set(1011, 1);
  ASSERT_TRUE(equip.EquipItem(1, 1011));
  OuterData bonus;
  StatTable table;
  std::int64_t suit = 0;
  equip.SumEquipStats(bonus, table, suit);
  Bonus want = c.bonus;
  // The slot level always contributes its 4 attack, so it is added here once instead of being
  // repeated in every parameter.
  want.Attack += 4;
  ExpectBonus(bonus, want);
  if (c.toTable) {
    ExpectTable(table, {{c.type, {0.3f, 0.7f}}});
  } else {
    EXPECT_EQ(table.size(), 0u) << "a plain stat is not also put in the table";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLadderType, EquipStatLands,
    ::testing::Values(StatLanding{"CriticalChance", EquipStatType::CriticalChance, {.CriticalChance = 0.3f}},
                      StatLanding{"CriticalDamage", EquipStatType::CriticalDamage, {.CriticalDamage = 0.3f}},
                      StatLanding{"DamageReturn", EquipStatType::DamageReturn, {.DamageReturn = 0.3f}},
                      StatLanding{"DefenseRate", EquipStatType::DefenseRate, {.DefenseRate = 0.3f}},
                      StatLanding{"AttackRate", EquipStatType::AttackRate, {.AttackRate = 0.3f}},
                      StatLanding{"AttackDefenseRate", EquipStatType::AttackDefenseRate,
                                  {.AttackRate = 0.3f, .DefenseRate = 0.3f}},
                      StatLanding{"TwiceChance", EquipStatType::TwiceChance, {.TwiceChance = 0.3f}},
                      StatLanding{"DamageReduction", EquipStatType::DamageReduction, {.DamageReduction = 0.3f}},
                      StatLanding{"Evasion", EquipStatType::Evasion, {.Evasion = 0.3f}},
                      StatLanding{"HpMaxRate", EquipStatType::HpMaxRate, {.HpMaxRate = 0.3f}},
                      StatLanding{"HpMaxDefenseRate", EquipStatType::HpMaxDefenseRate,
                                  {.HpMaxRate = 0.3f, .DefenseRate = 0.3f}},
                      StatLanding{"HpMaxAttackRate", EquipStatType::HpMaxAttackRate,
                                  {.HpMaxRate = 0.3f, .AttackRate = 0.3f}},
                      StatLanding{"LifeSteal", EquipStatType::LifeSteal, {.LifeSteal = 0.3f}},
                      StatLanding{"ExtraGold goes to the table", EquipStatType::ExtraGold, {}, true},
                      StatLanding{"LowHpShield goes to the table", EquipStatType::LowHpShield, {}, true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "ExtraGold goes to the table"
      // becomes "ExtraGold_goes_to_the_table". The results must stay unique, or the suite cannot
      // be registered.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(EquipManagerTest, SummingTwiceIntoTheSameHoldersAddsTwice) {
  Hold(1011, 1);
  Put(1, 1011);
  OuterData bonus;
  StatTable table;
  std::int64_t suit = 0;
  Equip().SumEquipStats(bonus, table, suit);
  // The call adds to its holders and does not clear them: 4 attack twice is 8, and 0.1 twice is
  // 0.2. A caller that wants a fresh sum has to pass fresh holders.
  Equip().SumEquipStats(bonus, table, suit);
  EXPECT_NEAR(bonus.Attack, 8.0f, 1e-5f);
  EXPECT_NEAR(bonus.AttackRate, 0.2f, 1e-5f);
}

TEST_F(EquipManagerTest, StaleIdsInTheRecordAreReportedOnceAndSkippedEverywhere) {
  Hold(9999, 4);
  Hold(1021, 1);
  Put(1, 9999);  // a row that was removed from the tables
  Put(2, 1021);

  OuterData bonus;
  StatTable table;
  std::int64_t suit = -1;
  EXPECT_NO_THROW(Equip().SumEquipStats(bonus, table, suit));
  // Only slot 2 counts: item 1021 at level 1 gives 50 hp and a 0.2 hp rate. The unknown item in
  // slot 1 brings neither its own stats nor those of the slot level.
  ExpectBonus(bonus, {.HpMax = 50, .HpMaxRate = 0.2f});
  EXPECT_EQ(suit, 0);

  EXPECT_EQ(Equip().GetOwnedEquips(false).size(), 1u);
  // The four unknown copies are left out of the total, which is just the single copy of 1021.
  EXPECT_EQ(Equip().GetTotalEquipCount(), 1);
  EXPECT_TRUE(Equip().GetMergeableEquips().empty());
  EXPECT_EQ(Equip().GetEquipment(9999), nullptr);
  std::int64_t made = 0;
  EXPECT_FALSE(Equip().MergeEquip(9999, made));
  EXPECT_EQ(made, -1);
  EXPECT_TRUE(Equip().MergeAllEquips().empty());
  EXPECT_FALSE(Equip().CanLevelUpSlot(1, -1));
  EXPECT_FALSE(Equip().EquipItem(1, 9999));
  EXPECT_TRUE(Equip().GetQualityStats(1, 1).size() == 5u);  // no quality above 5 held

  // The calls above met the unknown id many times over, yet the log may mention it once. Without
  // that limit a stale record would fill the log on each refresh.
  int mentions = 0;
  for (const auto& r : Reports()) {
    if (r.text.find("9999") != std::string::npos) ++mentions;
  }
  EXPECT_EQ(mentions, 1);
  EXPECT_EQ(Record().EquipCountMap().Get(9999), 4);  // left as it was
}

TEST_F(EquipManagerTest, SpecialStatsAddTheFirstValueToTheRunBuffs) {
  struct Case {
    EquipStatType type;
    float hpMaxRate, attackRate, defenseRate, damageAddition;
  };
  const std::vector<Case> cases = {
      {EquipStatType::EndWaveAttackDefenseRate, 0, 0.3f, 0.3f, 0},
      {EquipStatType::AttackRateEachKill, 0, 0, 0, 0.3f},
      {EquipStatType::HpMaxAttackDefenseRateAfterRogueWhite, 0.3f, 0.3f, 0.3f, 0},
      {EquipStatType::AttackRate, 0, 0, 0, 0},
  };
  // The second value is far from the first, so using it by mistake would be seen at once.
  const std::vector<float> values = {0.3f, 7.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    InnerData run;
    run.AttackRate = 1.0f;  // added to, not replaced
    EquipManager::ApplySpecialEquipStat(run, c.type, values);
    EXPECT_NEAR(run.HpMaxRate, c.hpMaxRate, 1e-6f);
    EXPECT_NEAR(run.AttackRate, 1.0f + c.attackRate, 1e-6f);
    EXPECT_NEAR(run.DefenseRate, c.defenseRate, 1e-6f);
    EXPECT_NEAR(run.DamageAddition, c.damageAddition, 1e-6f);
  }
  InnerData run;
  // An empty value list must be accepted and add nothing, rather than being read at its first
  // position.
  EquipManager::ApplySpecialEquipStat(run, EquipStatType::AttackRateEachKill, {});
  EXPECT_EQ(run.DamageAddition, 0.0f);
}

TEST_F(EquipManagerTest, QualityLadderShowsTheTopRowOnlyOnceAQualityAboveFiveWasHeld) {
  // Collects just the quality numbers, in the order the ladder returns them, so order and gaps are
  // checked together.
  auto qualities = [&] {
    std::vector<std::int32_t> q;
    for (const auto& [quality, row] : Equip().GetQualityStats(1, 1)) q.push_back(quality);
    return q;
  };
  Hold(1015, 1);
  EXPECT_EQ(qualities(), (std::vector<std::int32_t>{1, 3, 4, 5, 6}));  // q2 has no row
  // The zero count is enough to reveal quality 7: what matters is that the key exists, not that a
  // copy is left.
  Hold(1016, 0);  // held once, merged away since
  EXPECT_EQ(qualities(), (std::vector<std::int32_t>{1, 3, 4, 5, 6, 7}));
}

TEST_F(EquipManagerTest, SuitBonusCountsTheEquippedItemsOfTheSuit) {
  Hold(1011, 1);
  Hold(1041, 1);
  Hold(2031, 1);
  Put(1, 1011);
  Put(4, 1041);
  Put(3, 2031);
  const EquipStatsEntity* stat = nullptr;
  std::int32_t count = -1;
  // Two of the three equipped items, 1011 and 1041, belong to suit 1, so the count is 2. Item 2031
  // is of the other suit and must not be counted.
  const auto* suit = Equip().GetSuitBonus(1, stat, count);
  ASSERT_NE(suit, nullptr);
  ASSERT_NE(stat, nullptr);
  EXPECT_EQ(stat->Id, 21);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Equip().GetSuitBonus(77, stat, count), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Equipping

TEST_F(EquipManagerTest, EquipsOnlyItemsHeldForTheirOwnSlot) {
  Hold(1011, 1);
  Hold(1012, 0);  // merged away
  EXPECT_FALSE(Equip().EquipItem(1, 1012));
  EXPECT_FALSE(Equip().EquipItem(1, 1013));  // never held
  EXPECT_FALSE(Equip().EquipItem(2, 1011));  // another slot's item
  // Item 0 means "empty the slot" and would be accepted for a real slot, so this refusal can only
  // come from the slot number.
  EXPECT_FALSE(Equip().EquipItem(7, 0));     // no such slot
  EXPECT_EQ(Equip().GetEquippedItem(1), 0);

  EXPECT_TRUE(Equip().EquipItem(1, 1011));
  EXPECT_EQ(Equip().GetEquippedItem(1), 1011);
  EXPECT_TRUE(Equip().IsEquipped(*Equip().GetEquipment(1011)));
  // A refused item must leave the slot as it was, instead of clearing it before the check.
  EXPECT_FALSE(Equip().EquipItem(1, 1012));
  EXPECT_EQ(Equip().GetEquippedItem(1), 1011);
  EXPECT_TRUE(Equip().EquipItem(1, 0));
  EXPECT_EQ(Equip().GetEquippedItem(1), 0);
}

TEST_F(EquipManagerTest, AnEmptySlotHasAFittingItemOnlyWhenACopyIsHeld) {
  // A zero count is no copy, so it must not raise the hint. Once slot 2 is filled the hint goes
  // away too, although a copy is still held.
  Hold(1021, 0);
  EXPECT_FALSE(Equip().HasEquipForEmptySlot(2));
  Hold(1022, 1);
  EXPECT_TRUE(Equip().HasEquipForEmptySlot(2));
  Put(2, 1022);
  EXPECT_FALSE(Equip().HasEquipForEmptySlot(2));
}

// ---------------------------------------------------------------------------------------------
// Slot levels

TEST_F(EquipManagerTest, LevelUpPaysGoldAndScrollsAndStopsAtTheSlotCap) {
  Hold(1011, 1);  // quality 1: cap 2
  Record().SetGold(1000);
  SetScrolls(1, 10);

  // The step to level 2 costs 100 gold and 1 scroll, which gives 1000 - 100 = 900 and 10 - 1 = 9.
  // The refused second call has to leave both amounts alone.
  EXPECT_TRUE(Equip().LevelUpSlot(1));
  EXPECT_EQ(Equip().GetSlotLevel(1), 2);
  EXPECT_EQ(Record().Gold(), 900);
  EXPECT_EQ(Equip().GetSlotScrolls(1), 9);

  // The next row exists and is affordable, but the slot is at its cap.
  EXPECT_FALSE(Equip().CanLevelUpSlot(1, -1));
  EXPECT_FALSE(Equip().LevelUpSlot(1));
  EXPECT_EQ(Equip().GetSlotLevel(1), 2);
  EXPECT_EQ(Record().Gold(), 900);
  EXPECT_EQ(Equip().GetSlotScrolls(1), 9);
}

TEST_F(EquipManagerTest, SlotCapIsThatOfTheHighestQualityEverHeldThere) {
  Hold(1011, 2);
  Hold(1013, 0);  // quality 3, merged away: cap 4 stays
  Record().SetGold(10000);
  SetScrolls(1, 100);
  // Returns the number of levels gained, not the level reached. The target of 99 is cut to the cap
  // of 4, and going from 1 to 4 is 3 levels.
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 99), 3);
  EXPECT_EQ(Equip().GetSlotLevel(1), 4);
  EXPECT_FALSE(Equip().LevelUpSlot(1));
  // A slot with no key of its own never levels.
  Record().SetGold(10000);
  // Slot 2 never held any item, so it has no quality to take a cap from and is refused even with
  // plenty of gold.
  EXPECT_FALSE(Equip().CanLevelUpSlot(2, -1));
  EXPECT_FALSE(Equip().LevelUpSlot(2));
  EXPECT_EQ(Equip().GetSlotLevel(2), 1);
}

TEST_F(EquipManagerTest, CanLevelUpSlotNamesEachReasonToRefuse) {
  struct Case {
    std::string name;
    std::int32_t gold, scrolls, level, cap;
    bool expected;
  };
  // Slot 1 holds a quality-3 item (cap 4); the row to level 3 costs 200 gold and 2 scrolls.
  const std::vector<Case> cases = {
      {"affordable", 200, 2, 2, -1, true},
      {"gold short", 199, 2, 2, -1, false},
      {"scrolls short", 200, 1, 2, -1, false},
      {"at the slot's cap", 10000, 100, 4, -1, false},
      {"at a lower cap asked for", 10000, 100, 2, 2, false},
      {"below a cap asked for", 10000, 100, 2, 3, true},
  };
  Hold(1013, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gold, scrolls and level are all rewritten for each case, so a single short value is the
    // reason for each refusal.
    Record().SetGold(c.gold);
    SetScrolls(1, c.scrolls);
    SetLevel(1, c.level);
    EXPECT_EQ(Equip().CanLevelUpSlot(1, c.cap), c.expected);
  }
}

TEST_F(EquipManagerTest, RepeatedLevelsStopWhenScrollsOrGoldRunOutOrAtTheTarget) {
  Hold(1015, 1);  // quality 5: cap 5
  Record().SetGold(100000);
  SetScrolls(1, 3);  // levels 2 and 3 cost 1 + 2
  // The first two steps use up 1 + 2 = 3 scrolls and 100 + 200 = 300 gold. The third step finds no
  // scrolls, so the call stops early and reports 2.
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 5), 2);
  EXPECT_EQ(Equip().GetSlotLevel(1), 3);
  EXPECT_EQ(Equip().GetSlotScrolls(1), 0);
  EXPECT_EQ(Record().Gold(), 100000 - 300);

  SetScrolls(1, 100);
  // The slot is at level 3 already, so a target equal to or below that gives 0 and never lowers
  // the level.
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 3), 0);
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 2), 0);

  Record().SetGold(350);  // level 4 costs 300, level 5 400
  // 350 gold pays the 300 for level 4 and leaves 50, short of the 400 for level 5. What was gained
  // before the money ran out is kept.
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 5), 1);
  EXPECT_EQ(Record().Gold(), 50);
  Record().SetGold(100000);
  EXPECT_EQ(Equip().LevelUpSlotRepeatedly(1, 6), 1);  // the cap of quality 5 is 5
  EXPECT_EQ(Equip().GetSlotLevel(1), 5);
}

// ---------------------------------------------------------------------------------------------
// Merging

TEST_F(EquipManagerTest, MergingThreeCopiesMakesOneOfTheNextQuality) {
  Hold(1011, 5);
  Put(1, 1011);
  std::int64_t made = 0;
  const int saves = Record().SaveCount();
  // A merge takes three copies: 5 - 3 leaves 2, which is why the repeat below is refused. A
  // refusal sets the output to -1, so the id from the earlier success does not linger.
  ASSERT_TRUE(Equip().MergeEquip(1011, made));
  EXPECT_EQ(made, 1012);
  EXPECT_EQ(Count(1011), 2);
  EXPECT_EQ(Count(1012), 1);
  EXPECT_EQ(Equip().GetEquippedItem(1), 1011);  // copies left: stays equipped
  EXPECT_GT(Record().SaveCount(), saves);  // the merge's task event persists as well

  EXPECT_FALSE(Equip().MergeEquip(1011, made));  // two copies
  EXPECT_EQ(made, -1);
  EXPECT_EQ(Count(1011), 2);
}

TEST_F(EquipManagerTest, MergingTheLastCopiesOfTheEquippedItemEmptiesTheSlot) {
  Hold(1011, 3);
  Put(1, 1011);
  std::int64_t made = 0;
  ASSERT_TRUE(Equip().MergeEquip(1011, made));
  EXPECT_EQ(Count(1011), 0);
  EXPECT_TRUE(Record().EquipCountMap().ContainsKey(1011));  // the key stays for the cap rules
  EXPECT_EQ(Equip().GetEquippedItem(1), 0);
  // The key still exists with a count of 0, so the equip check has to look at the count and not
  // just at the key.
  EXPECT_FALSE(Equip().EquipItem(1, 1011));  // the merged-away copy cannot be put back
}

TEST_F(EquipManagerTest, TheTopQualityAndALadderWithoutANextStepNeverMerge) {
  // Enough copies are held in both cases, so the refusal comes from the missing next step: 1017 is
  // the top quality, and 2031 has no following item in the tables.
  Hold(1017, 3);
  Hold(2031, 3);
  std::int64_t made = 0;
  EXPECT_FALSE(Equip().MergeEquip(1017, made));
  EXPECT_FALSE(Equip().MergeEquip(2031, made));
  EXPECT_EQ(Count(1017), 3);
  EXPECT_EQ(Count(2031), 3);
  EXPECT_TRUE(Equip().MergeAllEquips().empty());
  EXPECT_EQ(Count(2031), 3);
}

TEST_F(EquipManagerTest, MergeAllClimbsSeveralQualitiesAndKeepsOnlyWhatIsStillHeld) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::int64_t, std::int32_t>> held;
    // Holds just items that this call made and that are still there at its end. Intermediate ones
    // eaten by a later pass are dropped or reduced.
    std::vector<std::pair<std::int64_t, std::int32_t>> result;  // in order
    std::vector<std::pair<std::int64_t, std::int32_t>> after;
  };
  const std::vector<Case> cases = {
      // 9 x q1 -> 3 x q2 (first pass) -> 1 x q3 (second pass); the q2 copies were consumed.
      {"nine copies climb two qualities", {{1011, 9}}, {{1013, 1}}, {{1011, 0}, {1012, 0}, {1013, 1}}},
      // 7 x q1 + 2 x q2: 2 merges make q2 4; the next pass merges q2 once into q3, leaving one
      // of the two q2 copies this call made, which is no longer counted as made.
      {"made copies consumed by a later pass leave the result", {{1011, 7}, {1012, 2}}, {{1013, 1}}, {{1011, 1}, {1012, 1}, {1013, 1}}},
      // 6 x q1 of slot 1, 4 x q1 of slot 2: 2 + 1 merges, no second pass (2 x q2 and 1 x q2).
      {"every mergeable item of the first pass", {{1011, 6}, {1021, 4}}, {{1012, 2}, {1022, 1}}, {{1011, 0}, {1012, 2}, {1021, 1}, {1022, 1}}},
      {"nothing mergeable", {{1011, 2}}, {}, {{1011, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Equip().ResetEquipment();
    for (const auto& [id, n] : c.held) Hold(id, n);
    const int saves = Record().SaveCount();
    auto result = Equip().MergeAllEquips();
    // Copied into a list so that the comparison covers the order of the result as well as its
    // contents.
    std::vector<std::pair<std::int64_t, std::int32_t>> got(result.begin(), result.end());
    EXPECT_EQ(got, c.result);
    for (const auto& [id, n] : c.after) EXPECT_EQ(Count(id), n) << id;
    EXPECT_GT(Record().SaveCount(), saves);  // persisted even when nothing merged (the task event too)
  }
}

TEST_F(EquipManagerTest, MergeAllEmptiesTheSlotOfAnItemItUsedUp) {
  // Six copies make two merges and leave none, which empties slot 1. Four copies make one merge
  // and leave one, so slot 2 keeps its item.
  Hold(1011, 6);
  Hold(1021, 4);
  Put(1, 1011);
  Put(2, 1021);
  Equip().MergeAllEquips();
  EXPECT_EQ(Equip().GetEquippedItem(1), 0);
  EXPECT_EQ(Equip().GetEquippedItem(2), 1021);
}

// Merges are task events: the pass's EquipMerge and the activities' UpEquip count them (during a
// run they are summed in the snapshot, which shows both sides).
TEST_F(EquipManagerTest, MergesAreCountedAsTaskEvents) {
  // A reference to the static run data, so the two lambdas below read the current sums each time
  // they are called.
  auto& run = GameChapterDataManager::data;
  // Gives -1 when the event was never raised, which separates that from an event raised with an
  // amount of 0.
  auto mergeSum = [&run] {
    const auto* n = run.TriggeredBattlePassTasks->Find(BattlePassTaskType::EquipMerge);
    return n ? *n : -1;
  };
  auto upEquipSum = [&run] {
    const auto* n = run.TriggeredActivityTasks->Find(ActivityTaskType::UpEquip);
    return n ? *n : -1;
  };
  // Starts a run first, since the sums are collected in the snapshot while one is going on.
  GameChapterDataManager::NewBattle();

  Equip().MergeAllEquips();
  EXPECT_EQ(mergeSum(), 0) << "raised even when nothing merged";
  EXPECT_EQ(upEquipSum(), 0);

  // Two merges in each of two slots, in one go.
  Hold(1011, 6);
  Hold(1021, 6);
  Equip().MergeAllEquips();
  EXPECT_EQ(mergeSum(), 4);
  EXPECT_EQ(upEquipSum(), 4);

  std::int64_t made = 0;
  // Overwrites the two copies left from the merge above with exactly three, enough for one more
  // merge and a sum of 5.
  Hold(1012, 3);
  ASSERT_TRUE(Equip().MergeEquip(1012, made));
  EXPECT_EQ(mergeSum(), 5);
  EXPECT_EQ(upEquipSum(), 5);

  Hold(1011, 2);
  EXPECT_FALSE(Equip().MergeEquip(1011, made));
  EXPECT_EQ(mergeSum(), 5) << "a refused merge is no event";
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST_F(EquipManagerTest, SortingPutsMergeableFirstOnlyWhenAsked) {
  // Only 1011 has the three copies a merge needs. Items 1011 and 2011 share slot and quality, so
  // their order is decided by the id.
  Hold(1011, 3);
  Hold(1016, 1);
  Hold(1021, 1);
  Hold(2011, 1);
  auto ids = [](const std::vector<EquipManager::OwnedEquip>& list) {
    std::vector<std::int64_t> v;
    for (const auto& e : list) v.push_back(e.first->Id);
    return v;
  };
  auto list = Equip().GetOwnedEquips(false);
  EquipManager::SortEquipList(list, true);
  // The mergeable 1011 jumps ahead of the quality 6 item; behind it the usual order applies.
  EXPECT_EQ(ids(list), (std::vector<std::int64_t>{1011, 1016, 2011, 1021}));
  EquipManager::SortEquipList(list, false);
  // Higher quality, then lower slot, then lower id.
  EXPECT_EQ(ids(list), (std::vector<std::int64_t>{1016, 1011, 2011, 1021}));
}

TEST_F(EquipManagerTest, OwnedListsKeepZeroCountsAndFilterTheTopQuality) {
  Hold(1017, 1);
  Hold(1021, 0);
  Hold(2011, 2);
  EXPECT_EQ(Equip().GetOwnedEquips(false).size(), 3u);
  EXPECT_EQ(Equip().GetOwnedEquips(true).size(), 2u);
  const EquipSuitEntity* suit = nullptr;
  // Asking without the top quality drops 1017, which leaves 1021, listed in spite of its zero
  // count. The first argument is a position in the suit list, not a suit id: position 0 gives suit
  // 1.
  auto first = Equip().GetOwnedSuitEquips(0, true, suit);
  ASSERT_NE(suit, nullptr);
  EXPECT_EQ(suit->Id, 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].first->Id, 1021);
  // There is no suit at position 2. The output has to be cleared, as it still points to the suit
  // of the previous call.
  EXPECT_TRUE(Equip().GetOwnedSuitEquips(2, false, suit).empty());
  EXPECT_EQ(suit, nullptr);
  EXPECT_EQ(Equip().GetSuitByIndex(-1), nullptr);
}

TEST_F(EquipManagerTest, ResetLeavesSixEmptySlotsAtLevelOne) {
  // Each of the four maps is filled first, so the checks below would notice a reset that forgot
  // one of them.
  Hold(1011, 3);
  Put(1, 1011);
  SetLevel(1, 4);
  SetScrolls(1, 9);
  Equip().ResetEquipment();
  for (std::int32_t slot = 1; slot <= EquipManager::SlotCount; ++slot) {
    EXPECT_EQ(Equip().GetSlotLevel(slot), 1);
    EXPECT_EQ(Equip().GetEquippedItem(slot), 0);
    EXPECT_EQ(Equip().GetSlotScrolls(slot), 0);
  }
  EXPECT_EQ(Record().EquipCountMap().Count(), 0u);
}

}  // namespace
