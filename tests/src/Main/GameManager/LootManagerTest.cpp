/*
 * Grants, rolls and spends loot through LootManager and compares two results: the returned table,
 * which lists what was given, and the player record, which holds what the player keeps. A roll
 * turns a loot row into a table of items and counts; a grant looks up each item's kind and changes
 * the matching part of the record. The first groups run on the data set's own items and pass
 * periods, the later ones on small synthetic tables that a test must load before it grants or
 * rolls.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Entities/InvitationCodeEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/LootEntities.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/LootManager.h"
#include "ProgressionFixture.h"
#include "ProgressionRows.h"

namespace {

using namespace ProgressionRows;

ItemTable Table(std::initializer_list<std::pair<std::int64_t, std::int32_t>> entries) {
  ItemTable table;
  for (const auto& [id, count] : entries) table.Insert(id, count);
  return table;
}

// Writes the entries in the table's iteration order, for example "{ 2:7 203:1 }", so comparing two
// texts checks the order as well as the counts, and a failure prints both tables.
std::string Text(const ItemTable& table) {
  std::string s = "{";
  for (const auto& [id, count] : table) s += " " + std::to_string(id) + ":" + std::to_string(count);
  return s + " }";
}

// ---------------------------------------------------------------------------------------------
// Grants of every item kind, on the data set's own items. Each case starts from a new player
// who owns hero 1 (the first hero) and nothing else.

struct GrantCase {
  const char* name;
  std::int64_t item;
  std::int32_t count;
  // May be null. It runs after the reset and before the grant, to give the record a starting
  // balance.
  std::function<void(GameDataProxy&)> prepare;
  // Must be set: the test calls it without a null check.
  std::function<void(GameDataProxy&)> check;
  // The table the grant should return, which is not always the item asked for: an owned hero comes
  // back as shards.
  ItemTable granted;
};
// Test lists show the case by its name.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class GrantByKindTest : public ProgressionFixture, public ::testing::WithParamInterface<GrantCase> {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The experience case expects a level above 1, so the player has to start at 1.
    Record().SetLevel(1);
    HeroManager::Instance()->ResetHeroes();
  }
};

TEST_P(GrantByKindTest, ChangesTheRecordAndReportsWhatWasGranted) {
  const GrantCase& c = GetParam();
  if (c.prepare) c.prepare(Record());
  // Read after prepare, so that only persists made by the grant itself are counted.
  const int forced = ForcedPersists();

  ItemTable granted = LootManager::Instance()->GrantItems(Table({{c.item, c.count}}), 0.0f);

  EXPECT_EQ(Text(granted), Text(c.granted));
  c.check(Record());
  EXPECT_EQ(ForcedPersists(), forced + 1) << "a grant ends with one forced persist";
}

// Returns -999 for a missing key, to tell it from a stored 0. A newly unlocked hero, for one, must
// have a shard entry holding 0.
std::int32_t At(const LongIntMap& map, std::int64_t key) {
  const std::int32_t* v = map.Find(key);
  return v ? *v : -999;
}
std::int32_t At(const IntIntMap& map, std::int32_t key) {
  const std::int32_t* v = map.Find(key);
  return v ? *v : -999;
}

// Built before any test runs, so the lambdas receive the record as a parameter. Several items are
// counted under another key than their own: equipment 11011 under 1011, scrolls 103 under slot 3,
// shards 302 under hero 2.
const GrantCase kGrantCases[] = {
    {"Diamond", 1, 50, nullptr, [](GameDataProxy& r) { EXPECT_EQ(r.Diamond(), 50); }, Table({{1, 50}})},
    {"Gold", 2, 120, [](GameDataProxy& r) { r.SetGold(5); }, [](GameDataProxy& r) { EXPECT_EQ(r.Gold(), 125); },
     Table({{2, 120}})},
    {"NegativeGoldLowersTheBalance", 2, -20, [](GameDataProxy& r) { r.SetGold(5); },
     [](GameDataProxy& r) { EXPECT_EQ(r.Gold(), -15); }, Table({{2, -20}})},
    {"ExpAppliesLevelUps", 3, 400, nullptr,
     [](GameDataProxy& r) {
       // Levelling up does not use up experience: all 400 stay in the record.
       EXPECT_EQ(r.Exp(), 400);
       EXPECT_GT(r.Level(), 1);
     },
     Table({{3, 400}})},
    // The set clock lies before every period of the data set: the first one takes it.
    {"PassExpBeforeTheFirstPeriod", 4, 100, nullptr,
     [](GameDataProxy& r) {
       EXPECT_EQ(At(r.BattlePassPeriodExpMap(), 1), 100);
       EXPECT_EQ(r.BattlePassPeriodExpMap().Count(), 1u);
     },
     Table({{4, 100}})},
    {"PlainItem", 203, 10, [](GameDataProxy& r) { r.ItemCountMap().Set(203, 4); },
     [](GameDataProxy& r) { EXPECT_EQ(At(r.ItemCountMap(), 203), 14); }, Table({{203, 10}})},
    {"Equipment", 11011, 2, nullptr, [](GameDataProxy& r) { EXPECT_EQ(At(r.EquipCountMap(), 1011), 2); },
     Table({{11011, 2}})},
    {"SlotScrolls", 103, 7, [](GameDataProxy& r) { r.PosEquipCurrencyMap().Set(3, 1); },
     [](GameDataProxy& r) { EXPECT_EQ(At(r.PosEquipCurrencyMap(), 3), 8); }, Table({{103, 7}})},
    {"NormalKeyAfterANegativeCount", 109, 2, [](GameDataProxy& r) { r.SetRareKeyNumber(-1); },
     [](GameDataProxy& r) {
       // From -1 the result is 2 and not 1, so a negative key count is treated as 0 before adding.
       // Gold, in contrast, may go below zero. This item is kept in RareKeyNumber.
       EXPECT_EQ(r.RareKeyNumber(), 2);
       EXPECT_EQ(r.EpicKeyNumber(), 0);
     },
     Table({{109, 2}})},
    {"RareKey", 108, 3, [](GameDataProxy& r) { r.SetEpicKeyNumber(1); },
     [](GameDataProxy& r) {
       // The item of this case is kept in EpicKeyNumber, and RareKeyNumber must stay untouched.
       EXPECT_EQ(r.EpicKeyNumber(), 4);
       EXPECT_EQ(r.RareKeyNumber(), 0);
     },
     Table({{108, 3}})},
    {"HeroShards", 302, 20, nullptr, [](GameDataProxy& r) { EXPECT_EQ(At(r.UnlockedHeroShardMap(), 2), 20); },
     Table({{302, 20}})},
    {"RandomShardsGoToAnOwnedHero", 112, 5, nullptr,
     [](GameDataProxy& r) { EXPECT_EQ(At(r.UnlockedHeroShardMap(), 1), 5); }, Table({{112, 5}})},
    {"Medals", 110, 3, [](GameDataProxy& r) { r.SetHeroLevelUpMedal(2); },
     [](GameDataProxy& r) { EXPECT_EQ(r.HeroLevelUpMedal(), 5); }, Table({{110, 3}})},
    {"UnlockCurrencyBelowTheNextPrice", 111, 10, nullptr,
     [](GameDataProxy& r) {
       // 10 does not reach hero 2's price of 30, so the currency is saved up and no hero is
       // unlocked.
       EXPECT_EQ(r.HeroUnlockCurrency(), 10);
       EXPECT_FALSE(r.UnlockedHeroLevelMap().ContainsKey(2));
     },
     Table({{111, 10}})},
    {"UnlockCurrencyPaysForTheNextHero", 111, 25, [](GameDataProxy& r) { r.SetHeroUnlockCurrency(10); },
     [](GameDataProxy& r) {
       // Hero 2 costs 30: 10 + 25 - 30.
       EXPECT_EQ(r.HeroUnlockCurrency(), 5);
       // The unlocked hero starts at level 1 and is selected at once.
       EXPECT_EQ(At(r.UnlockedHeroLevelMap(), 2), 1);
       EXPECT_EQ(r.SelectedHeroId(), 2);
     },
     Table({{111, 25}})},
    {"UnlockCurrencyOfExactlyThePrice", 111, 20, [](GameDataProxy& r) { r.SetHeroUnlockCurrency(10); },
     [](GameDataProxy& r) {
       // Hero 2 costs 30: 10 + 20 pays it to the last unit.
       EXPECT_EQ(r.HeroUnlockCurrency(), 0);
       EXPECT_EQ(At(r.UnlockedHeroLevelMap(), 2), 1);
     },
     Table({{111, 20}})},
    {"NoAds", 113, 1, nullptr, [](GameDataProxy& r) { EXPECT_TRUE(r.IsUserAdFreeForever()); }, Table({{113, 1}})},
    {"SpeedUp", 114, 1, nullptr, [](GameDataProxy& r) { EXPECT_TRUE(r.IsSpeedUpUnlock()); }, Table({{114, 1}})},
    {"FreeBlessings", 115, 1, nullptr, [](GameDataProxy& r) { EXPECT_TRUE(r.IsBlessingFree()); }, Table({{115, 1}})},
    {"HeroAtLevel7NotOwned", 323, 1, nullptr,
     [](GameDataProxy& r) {
       // The hero arrives at the item's level, with an empty shard entry, and becomes the selected
       // one.
       EXPECT_EQ(At(r.UnlockedHeroLevelMap(), 3), 7);
       EXPECT_EQ(At(r.UnlockedHeroShardMap(), 3), 0);
       EXPECT_EQ(r.SelectedHeroId(), 3);
     },
     Table({{323, 1}})},
    {"HeroAtLevel1NotOwned", 314, 1, nullptr,
     [](GameDataProxy& r) {
       EXPECT_EQ(At(r.UnlockedHeroLevelMap(), 4), 1);
       EXPECT_EQ(r.SelectedHeroId(), 4);
     },
     Table({{314, 1}})},
    {"OwnedHeroTurnsIntoShards", 321, 1, [](GameDataProxy& r) { r.UnlockedHeroShardMap().Set(1, 7); },
     [](GameDataProxy& r) {
       // The level stays as it was. 500 shards are added to the 7 already held, and the returned
       // table names shard item 301 in place of the hero item.
       EXPECT_EQ(At(r.UnlockedHeroLevelMap(), 1), 1);
       EXPECT_EQ(At(r.UnlockedHeroShardMap(), 1), 507);
     },
     Table({{301, 500}})},
    // A flag already set is still listed, with its count: the popup shows what the table gave.
    {"NoAdsAlreadyOwned", 113, 2, [](GameDataProxy& r) { r.SetIsUserAdFreeForever(true); },
     [](GameDataProxy& r) { EXPECT_TRUE(r.IsUserAdFreeForever()); }, Table({{113, 2}})},
    {"SpeedUpAlreadyOwned", 114, 1, [](GameDataProxy& r) { r.SetIsSpeedUpUnlock(true); },
     [](GameDataProxy& r) { EXPECT_TRUE(r.IsSpeedUpUnlock()); }, Table({{114, 1}})},
    {"FreeBlessingsAlreadyOwned", 115, 1, [](GameDataProxy& r) { r.SetIsBlessingFree(true); },
     [](GameDataProxy& r) { EXPECT_TRUE(r.IsBlessingFree()); }, Table({{115, 1}})},
    // Entries that change nothing are not shown.
    {"ZeroCount", 1, 0, nullptr, [](GameDataProxy& r) { EXPECT_EQ(r.Diamond(), 0); }, Table({})},
    {"UnknownItemIsSkipped", 999999, 3, nullptr, [](GameDataProxy& r) { EXPECT_EQ(r.Diamond(), 0); }, Table({})},
};

INSTANTIATE_TEST_SUITE_P(Items, GrantByKindTest, ::testing::ValuesIn(kGrantCases),
                         [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Pass experience goes to the period the clock is in (the data set's monthly periods).

class PassExpGrantTest : public ProgressionFixture {
 protected:
  ItemTable GrantPassExp(std::int32_t count) { return LootManager::Instance()->GrantItems(Table({{4, count}}), 0.0f); }
};

TEST_F(PassExpGrantTest, GoesToThePeriodOfTheClockAndAddsToWhatItHolds) {
  SetNow(Engine::DateTime(2026, 3, 15, 8, 0, 0, Engine::DateTimeKind::Utc));  // period 3: March 2026
  Record().BattlePassPeriodExpMap().Set(3, 40);
  // Experience in a neighbouring period shows up a grant that lands in the wrong one. Period 3
  // should get 40 + 60 = 100.
  Record().BattlePassPeriodExpMap().Set(2, 7);

  ItemTable granted = GrantPassExp(60);

  EXPECT_EQ(Text(granted), Text(Table({{4, 60}})));
  EXPECT_EQ(At(Record().BattlePassPeriodExpMap(), 3), 100);
  EXPECT_EQ(At(Record().BattlePassPeriodExpMap(), 2), 7) << "a past period keeps its experience";
}

TEST_F(PassExpGrantTest, FollowsTheClockIntoTheNextPeriod) {
  // The last second of period 3 still belongs to it. The two grants, one second apart, must land
  // in different periods, so the period has to be looked up at each grant.
  SetNow(Engine::DateTime(2026, 3, 31, 23, 59, 59, Engine::DateTimeKind::Utc));
  GrantPassExp(5);
  Clock().Advance(Engine::TimeSpan::FromSeconds(1));  // April 1st, 00:00: period 4
  GrantPassExp(8);

  EXPECT_EQ(At(Record().BattlePassPeriodExpMap(), 3), 5);
  EXPECT_EQ(At(Record().BattlePassPeriodExpMap(), 4), 8);
}

TEST_F(PassExpGrantTest, WithoutPeriodsNothingIsKeptOrShown) {
  // A clock outside all periods still finds the first one, but an empty table has none to hold the
  // experience. The entry is then dropped from the result as well.
  UseTable("BattlePass", R"({"Data": []})");

  ItemTable granted = GrantPassExp(100);

  EXPECT_EQ(Text(granted), Text(Table({})));
  EXPECT_TRUE(Record().BattlePassPeriodExpMap().empty());
}

// ---------------------------------------------------------------------------------------------
// Grants on synthetic tables.

class LootGrantTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    loot = LootManager::Instance();
    chapters = ChapterManager::Instance();
    chapters->UseTables(ChapterTable(), {}, {});
    Record().SetCurrentChapter(1);
    // Heroes are loaded but not reset, so nobody is owned yet; tests that need an owned hero
    // unlock one themselves.
    HeroManager::Instance()->UseTables(HeroTable(), {});
  }

  static RpgChapterEntities ChapterTable() {
    RpgChapterEntities table;
    // Chapter number and gold coefficient. Calls that pass a coefficient of 0 or less get 2 in
    // chapter 1 and 3 in chapter 2.
    table.Data = {Chapter(1, 2.0f), Chapter(2, 3.0f)};
    return table;
  }
  static HeroEntities HeroTable() {
    HeroEntities table;
    // Heroes 2 and 3 both cost 3 unlock currency, and 2 comes first. Heroes 1 and 9 have no price
    // and are never unlocked that way.
    table.Data = {Hero(1, 0, 0), Hero(2, 3, 0), Hero(3, 3, 0), Hero(9, 0, 0)};
    return table;
  }

  // Replaces all three tables together: the currency items are there in every test, and whatever
  // else a test does not pass is empty.
  void Use(LootEntities loots, std::vector<ItemEntity> extraItems = {}, InvitationCodeEntities codes = {}) {
    ItemEntities items;
    items.Data = Currencies();
    for (auto& item : extraItems) items.Data.push_back(item);
    loot->UseTables(loots, items, codes);
  }

  LootManager* loot = nullptr;
  ChapterManager* chapters = nullptr;
};

TEST_F(LootGrantTest, AGrantNeverStopsAtAnUnknownIdAndStillPersists) {
  // The last argument is what the item points to: an equipment id, a hero or a loot row. None of
  // these three targets exists.
  Use(Loots({}), {Item(11, ItemType::Equipment, 987654), Item(12, ItemType::HeroShard, 77),
                  Item(13, ItemType::Loot, 4242)});
  const int forced = ForcedPersists();

  // A missing item row, a stale equipment id, a hero without a row and a missing nested loot,
  // between two good entries.
  ItemTable granted =
      loot->GrantItems(Table({{1, 5}, {424242, 3}, {11, 1}, {12, 4}, {13, 2}, {2, 7}}), 0.0f);

  EXPECT_EQ(Text(granted), Text(Table({{1, 5}, {2, 7}})));
  EXPECT_EQ(Record().Diamond(), 5);
  EXPECT_EQ(Record().Gold(), 7);
  EXPECT_TRUE(Record().EquipCountMap().empty());
  EXPECT_TRUE(Record().UnlockedHeroShardMap().empty());
  EXPECT_TRUE(Reported("424242"));
  EXPECT_TRUE(Reported("987654"));
  EXPECT_TRUE(Reported("4242"));
  EXPECT_EQ(ForcedPersists(), forced + 1) << "grants hand the record to the cloud at once";
}

TEST_F(LootGrantTest, AnEmptyTableGrantsNothingButPersists) {
  Use(Loots({}));
  const int forced = ForcedPersists();
  EXPECT_TRUE(loot->GrantItems({}, 0.0f).empty());
  EXPECT_EQ(ForcedPersists(), forced + 1);
}

TEST_F(LootGrantTest, GrantLootOfAnIdWithoutARowGrantsNothing) {
  Use(Loots({Loot(1, 0, {{1, 5}})}));
  // The single roll tells a missing row apart by returning no value, so callers must check before
  // they dereference. The grant turns the same case into an empty table.
  EXPECT_FALSE(loot->RollLoot(555, 1.0f).has_value());
  EXPECT_TRUE(loot->GrantLoot(555, 1.0f).empty());
  EXPECT_EQ(Record().Diamond(), 0);
  EXPECT_TRUE(Reported("555"));
  // The list form skips it and grants the rest.
  const std::int64_t ids[] = {555, 1, 1};
  EXPECT_EQ(Text(loot->GrantLootList(ids, 1.0f)), Text(Table({{1, 10}})));
}

TEST_F(LootGrantTest, ALootItemRollsItsLootCountTimesAndIsNotShownItself) {
  Use(Loots({Loot(50, 4, {{1, 2}})}), {Item(40, ItemType::Loot, 50)});
  // Coefficient 0: the current chapter's (2.0) also reaches the nested rolls.
  ItemTable granted = loot->GrantItems(Table({{40, 3}}), 0.0f);
  // Three rolls, each giving 4 x 2.0 = 8 gold and 2 diamonds.
  EXPECT_EQ(Text(granted), Text(Table({{2, 24}, {1, 6}})));
  EXPECT_EQ(Record().Gold(), 24);
  EXPECT_EQ(Record().Diamond(), 6);
}

TEST_F(LootGrantTest, ALoopOfLootItemsEndsAndIsReported) {
  Use(Loots({Loot(50, 0, {{1, 1}, {40, 1}})}), {Item(40, ItemType::Loot, 50)});
  ItemTable granted = loot->GrantItems(Table({{40, 1}}), 1.0f);
  EXPECT_EQ(granted.size(), 1u);
  // Each pass gives one diamond and opens loot 50 again, so the diamonds count the passes made
  // before the nesting limit ends the loop.
  EXPECT_EQ(Record().Diamond(), LootManager::MaxLootNesting);
  EXPECT_TRUE(Reported("loop"));
}

TEST_F(LootGrantTest, EntriesThatChangeNothingAreLeftOut) {
  Use(Loots({}), {Item(7, ItemType::Currency), Item(30, ItemType::Key, 3), Item(31, ItemType::RandomHeroShard),
                  Item(32, ItemType::HeroLevel1, 9), Item(33, ItemType::HeroShard, 2)});
  // Hero 9 is owned, but the table has a shard item only for hero 2, so the hero item for 9 has
  // nothing to turn into. Clearing the shard map then leaves random shards no entry to go to.
  HeroManager::Instance()->UnlockHero(9, 1);
  Record().UnlockedHeroShardMap().Clear();
  // A currency nothing keeps, a key of no kind, random shards with no hero to take them, an
  // owned hero without a shard item, and a zero count.
  ItemTable granted = loot->GrantItems(Table({{7, 5}, {30, 1}, {31, 4}, {32, 1}, {33, 0}, {1, 1}}), 1.0f);
  EXPECT_EQ(Text(granted), Text(Table({{1, 1}})));
  EXPECT_TRUE(Record().UnlockedHeroShardMap().empty());
}

TEST_F(LootGrantTest, UnlockCurrencyUnlocksAtMostOneHeroPerEntry) {
  Use(Loots({}), {Item(111, ItemType::HeroUnlockCurrency)});
  HeroManager::Instance()->UnlockHero(1, 1);
  Record().SetHeroUnlockCurrency(2);

  ItemTable granted = loot->GrantItems(Table({{111, 5}}), 1.0f);
  // The table reports the full 5 received. Neither the 3 spent on the unlock nor hero 2 itself
  // appears in it.
  EXPECT_EQ(Text(granted), Text(Table({{111, 5}})));
  // Hero 2 costs 3: 2 + 5 - 3 = 4, enough for hero 3 too, which waits for the next entry.
  EXPECT_EQ(Record().HeroUnlockCurrency(), 4);
  EXPECT_TRUE(Record().UnlockedHeroLevelMap().ContainsKey(2));
  EXPECT_FALSE(Record().UnlockedHeroLevelMap().ContainsKey(3));
}

TEST_F(LootGrantTest, OwnedHeroItemBecomesTheFirstShardItemOfThatHero) {
  Use(Loots({}), {Item(60, ItemType::HeroShard, 2), Item(61, ItemType::HeroShard, 2), Item(62, ItemType::HeroLevel7, 2)});
  // Items 60 and 61 both belong to hero 2, and the first one wins. Without a shard item the id is
  // 0 while the count still reads 500, so callers must test the id.
  EXPECT_EQ(loot->FindHeroShardItem(2), std::make_pair(std::int64_t{60}, 500));
  EXPECT_EQ(loot->FindHeroShardItem(3), std::make_pair(std::int64_t{0}, 500));

  // Not owned: unlocked at 7. Owned (the second entry of the same table): 500 shards.
  ItemTable first = loot->GrantItems(Table({{62, 1}}), 1.0f);
  EXPECT_EQ(Text(first), Text(Table({{62, 1}})));
  ItemTable second = loot->GrantItems(Table({{62, 1}, {60, 5}}), 1.0f);
  // The 500 shards from the hero item and the 5 plain ones merge under item 60, and item 62 is not
  // listed.
  EXPECT_EQ(Text(second), Text(Table({{60, 505}})));
  EXPECT_EQ(HeroManager::Instance()->GetHeroShards(2), 505);
  EXPECT_EQ(HeroManager::Instance()->GetHeroLevel(2), 7);
}

// ---------------------------------------------------------------------------------------------
// Rolls, with the fixture's fixed seed.

TEST_F(LootGrantTest, GoldIsTheCoefficientTimesTheRowsMultiplierTruncated) {
  Use(Loots({Loot(1, 3, {}), Loot(2, -4, {}), Loot(3, 5, {{2, 10}})}));
  // 3 x 2.5 = 7.5 is cut to 7. The next row gives 4 x 2.5 below zero, which yields no gold entry
  // at all.
  EXPECT_EQ(Text(*loot->RollLoot(1, 2.5f)), Text(Table({{2, 7}})));
  EXPECT_EQ(Text(*loot->RollLoot(2, 2.5f)), Text(Table({})));
  // 0 or less: the current chapter's coefficient; gold of the basic loot is summed in.
  EXPECT_EQ(Text(*loot->RollLoot(3, 0.0f)), Text(Table({{2, 20}})));
  Record().SetCurrentChapter(2);
  // Chapter 2 has coefficient 3, so 5 x 3 + 10 = 25, where chapter 1 gave 5 x 2 + 10 = 20.
  EXPECT_EQ(Text(*loot->RollLoot(3, -1.0f)), Text(Table({{2, 25}})));
  // Past the last chapter: the highest chapter's.
  Record().SetCurrentChapter(3);
  EXPECT_FLOAT_EQ(LootManager::CurrentGoldCoefficient(), 3.0f);
}

TEST_F(LootGrantTest, RandomGroupsFollowTheirChanceAndWeights) {
  // Group entries are item, count and weight, followed by the chance that the group fires. Weights
  // 1, 0 and 3 share out the first group as 1/4, none and 3/4.
  Use(Loots({Loot(1, 0, {{1, 1}},
                  {Group{{{101, 1, 1}, {102, 1, 0}, {103, 1, 3}}, 1.0f}, Group{{{201, 1, 1}}, 0.25f},
                   Group{{{301, 1, 1}}, 0.0f}})}),
      {});
  const int rolls = 4000;
  int picks[4] = {0, 0, 0, 0};
  int second = 0;
  for (int i = 0; i < rolls; ++i) {
    ItemTable t = *loot->RollLoot(1, 1.0f);
    int fromFirst = 0;
    for (std::int64_t id : {101, 102, 103}) {
      if (t.Contains(id)) {
        ++fromFirst;
        // Items 101 to 103 are counted at indexes 1 to 3; index 0 stays unused.
        ++picks[id - 100];
      }
    }
    ASSERT_EQ(fromFirst, 1) << "a group that always fires gives exactly one entry";
    ASSERT_FALSE(t.Contains(301)) << "a group of chance 0 never gives";
    second += t.Contains(201) ? 1 : 0;
  }
  EXPECT_EQ(picks[2], 0) << "an entry of weight 0 is never picked";
  // Over 4000 rolls a chance of 0.25 has a standard deviation of about 0.007, so the tolerance of
  // 0.03 is more than four of them.
  EXPECT_NEAR(picks[1] / double(rolls), 0.25, 0.03);
  EXPECT_NEAR(picks[3] / double(rolls), 0.75, 0.03);
  EXPECT_NEAR(second / double(rolls), 0.25, 0.03);
}

TEST_F(LootGrantTest, AGroupWithoutWeightGivesNothing) {
  // The group has chance 1 but its weights add up to 0, so no entry can be picked. The row's basic
  // diamond must still come through.
  Use(Loots({Loot(1, 0, {{1, 1}}, {Group{{{101, 1, 0}, {102, 1, 0}}, 1.0f}})}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Text(*loot->RollLoot(1, 1.0f)), Text(Table({{1, 1}})));
  EXPECT_TRUE(Reported("no positive weight"));
}

TEST_F(LootGrantTest, BuildRandomGroupsKeepsOnlyNonEmptyGroupsInOrder) {
  LootEntity row = Loot(1, 0, {}, {Group{{}, 0.5f}, Group{{{5, 2, 7}, {6, 1, 3}}, 0.3f}, Group{{}, 1.0f},
                                    Group{{{8, 1, 1}}, 0.9f}});
  Use(Loots({row}));
  auto groups = loot->BuildRandomGroups(row);
  // The row's second and fourth groups move up to indexes 0 and 1, so an index in this list is not
  // the group's position in the row.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_FLOAT_EQ(groups[0].Probability, 0.3f);
  ASSERT_EQ(groups[0].ItemWeightMap.size(), 2u);
  EXPECT_EQ(groups[0].ItemWeightMap[0].ItemId, 5);
  EXPECT_EQ(groups[0].ItemWeightMap[0].Count, 2);
  EXPECT_EQ(groups[0].ItemWeightMap[0].Weight, 7);
  EXPECT_FLOAT_EQ(groups[1].Probability, 0.9f);
}

TEST_F(LootGrantTest, BattleLootBoostsOnlyWaveRows) {
  Use(Loots({
          // A wave row: gold 10 per coefficient, basic gold 100, two groups.
          Loot(1, 10, {{2, 100}, {1, 5}}, {Group{{{101, 1, 1}}, 0.5f}, Group{{{102, 2, 1}}, 1.0f}},
               LootManager::WaveLootType),
          // A plain row: its basic gold is not boosted.
          Loot(2, 0, {{2, 100}}),
      }),
      {Item(101, ItemType::EquipCurrency, 1), Item(102, ItemType::EquipCurrency, 2)});
  const std::int64_t ids[] = {1, 2};
  const float boosts[] = {1.0f};     // group 1: 0.5 x 2 = always
  const std::int32_t repeats[] = {3};  // group 1 three times; group 2 once (array shorter)

  // After the ids come the gold coefficient, the boost added to basic gold (0.5 makes it 1.5
  // times), and the chance boosts and repeats by group. Group 2 lies past the end of both arrays,
  // so it keeps its own chance and rolls once. The 5 diamonds are not boosted.
  ItemTable granted = loot->GrantBattleLoot(ids, 2.0f, 0.5f, boosts, repeats);

  // Gold: 2 x 10 unboosted, 100 x 1.5 boosted, 100 plain.
  EXPECT_EQ(Text(granted), Text(Table({{2, 270}, {1, 5}, {101, 3}, {102, 2}})));
  // A missing slot entry reads as 0 and fails the check instead of dereferencing null.
  EXPECT_EQ(Record().PosEquipCurrencyMap().Find(1) ? *Record().PosEquipCurrencyMap().Find(1) : 0, 3);
}

TEST_F(LootGrantTest, BattleLootRepeatOfZeroSkipsTheGroup) {
  Use(Loots({Loot(1, 0, {}, {Group{{{101, 1, 1}}, 1.0f}, Group{{{102, 1, 1}}, 1.0f}}, LootManager::WaveLootType)}),
      {Item(101, ItemType::EquipCurrency, 1), Item(102, ItemType::EquipCurrency, 2)});
  const std::int64_t ids[] = {1, 1, 1};
  // An explicit 0 turns a group off even at chance 1, unlike a missing entry, which means once.
  // The wave row is listed three times, so group 2 gives 3.
  const std::int32_t repeats[] = {0, 1};
  ItemTable granted = loot->GrantBattleLoot(ids, 1.0f, 0.0f, {}, repeats);
  EXPECT_EQ(Text(granted), Text(Table({{102, 3}})));
}

TEST_F(LootGrantTest, RollLootListSumsTheRollsInOrder) {
  Use(Loots({Loot(1, 0, {{1, 2}, {2, 3}}), Loot(2, 0, {{2, 4}, {203, 1}})}));
  // Loot 2 comes first and sets the order 2, 203. Id 99 has no row and is skipped. Loot 1 then
  // adds 3 to the 4 gold already there and appends item 1.
  const std::int64_t ids[] = {2, 99, 1};
  EXPECT_EQ(Text(loot->RollLootList(ids, 1.0f)), Text(Table({{2, 7}, {203, 1}, {1, 2}})));
}

// These helpers are static and work on plain tables, so no fixture is needed.
TEST(LootTables, CountsAreMergedCopiedAndCombined) {
  ItemTable a = Table({{1, 2}});
  LootManager::AddCount(a, 1, 3);
  LootManager::AddCount(a, 5, 1);
  EXPECT_EQ(Text(a), Text(Table({{1, 5}, {5, 1}})));
  // A null on either side makes the merge do nothing; the combined counts below would be off if it
  // had changed the first table.
  LootManager::MergeCounts(&a, nullptr);
  LootManager::MergeCounts(nullptr, &a);
  ItemTable b = Table({{5, 1}, {7, 7}});
  auto combined = LootManager::CombineCounts(&a, &b);
  EXPECT_EQ(Text(*combined), Text(Table({{1, 5}, {5, 2}, {7, 7}})));
  EXPECT_EQ(Text(a), Text(Table({{1, 5}, {5, 1}}))) << "the first table is not changed";
  // A null table counts as empty when combining, whereas copying null gives no value at all.
  EXPECT_EQ(Text(*LootManager::CombineCounts(nullptr, &b)), Text(b));
  EXPECT_FALSE(LootManager::CopyCounts(nullptr).has_value());
}

// ---------------------------------------------------------------------------------------------
// Currencies and invitation codes.

TEST_F(LootGrantTest, SpendingRefusesShortAndNegativeAmounts) {
  Use(Loots({}));
  Record().SetGold(100);
  Record().SetDiamond(10);
  // A negative amount has to be refused, since subtracting it would raise the balance.
  EXPECT_FALSE(loot->SpendGold(-50));
  EXPECT_FALSE(loot->SpendDiamonds(-50));
  EXPECT_FALSE(loot->SpendGold(101));
  EXPECT_FALSE(loot->SpendDiamonds(11));
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_EQ(Record().Diamond(), 10);
  // Spending the whole balance is allowed; one more than that was refused above.
  EXPECT_TRUE(loot->SpendGold(100));
  EXPECT_TRUE(loot->SpendDiamonds(4));
  EXPECT_EQ(Record().Gold(), 0);
  EXPECT_EQ(Record().Diamond(), 6);
}

TEST_F(LootGrantTest, AnInvitationCodeRedeemsOnceInAnyLetterCase) {
  // A code row holds its id, its text and the loot it pays out. Loot 71 has no row, which makes
  // the second code the broken one.
  Use(Loots({Loot(70, 0, {{1, 30}})}), {}, Codes({Code(1, "ClawStart", 70), Code(2, "broken", 71)}));
  const InvitationCodeEntity* code = loot->FindInvitationCode("CLAWSTART");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->Id, 1);
  // The whole text must match: a code missing its last letter finds nothing.
  EXPECT_EQ(loot->FindInvitationCode("clawstar"), nullptr);
  // -1 stands for no code, which keeps it apart from a code with 0 uses.
  EXPECT_EQ(loot->GetInvitationCodeUses(nullptr), -1);
  EXPECT_EQ(loot->GetInvitationCodeUses(code), 0);

  auto first = loot->RedeemInvitationCode(loot->FindInvitationCode("clawstart"));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(Text(*first), Text(Table({{1, 30}})));
  // The use belongs to the code and not to the spelling typed, so the pointer found through the
  // upper-case text is refused too.
  EXPECT_FALSE(loot->RedeemInvitationCode(code).has_value());
  EXPECT_EQ(Record().Diamond(), 30);

  // A code whose loot is gone is still spent: the use is counted before the grant.
  auto broken = loot->RedeemInvitationCode(loot->FindInvitationCode("BROKEN"));
  // A value holding an empty table means redeemed with nothing to give, while no value means
  // refused. Callers need to keep the two apart.
  ASSERT_TRUE(broken.has_value());
  EXPECT_TRUE(broken->empty());
  EXPECT_EQ(loot->GetInvitationCodeUses(loot->FindInvitationCode("broken")), 1);
}

// ---------------------------------------------------------------------------------------------
// The data set's own starter gift.

class StarterLootTest : public ProgressionFixture {};

TEST_F(StarterLootTest, HoldsNoEquipmentOrScrolls) {
  HeroManager::Instance()->ResetHeroes();
  ItemTable granted = LootManager::Instance()->GrantStarterLoot();
  // Without this check a missing gift would pass the two checks below.
  EXPECT_FALSE(granted.empty());
  EXPECT_TRUE(Record().EquipCountMap().empty());
  EXPECT_TRUE(Record().PosEquipCurrencyMap().empty());
}

}  // namespace
