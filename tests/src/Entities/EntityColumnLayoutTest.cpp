/*
 * Pins the column layout of every game table, the reading of letter keys into fields, and the
 * numbers of the enumerations used in tables. The expected layouts are written out by hand in
 * Layouts(), and a parameterised test compares each with what EntityTables reports, while a
 * separate test makes sure that no declared table lacks an entry. LetterReadTest then writes small
 * packed tables to disk and loads them through EntityManager to see each value land in its field.
 * The enumeration cases check counts and numbers in TableEnumNames in both directions, name to
 * number and number to name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Entities/EntityTables.h"
#include "Framework/Excel/TableEnumNames.h"
#include "Framework/Managers/EntityManager.h"
#include "../Framework/Excel/TableTestSupport.h"

// The letter keys of the packed tables come from the order of each declaration, so a column
// moved, dropped or retyped there would silently read another column's value from the shipped
// texts (and the round trip, built from the same declaration, would still pass). This pins every
// table's layout to the catalogue it was written from: key, field name and type, enum columns
// with their enumeration.
namespace {

// One expected column. The letter follows from the position, so the first column is A, the second
// B and so on, and inserting a column shifts the letters of all that come after it. The type is a
// description in words that has to match the declared typeName exactly.
struct ColumnLayout {
  const char* letter;
  const char* name;
  const char* type;
};

// One table with its columns in declaration order; the place in the list matters as much as the
// content, because the comparison goes index by index.
struct TableLayout {
  const char* table;
  std::vector<ColumnLayout> columns;
};
// Test lists show the case by its name.
void PrintTo(const TableLayout& c, std::ostream* os) { *os << c.table; }

// The tables have to stand in the order of EntityTables::All(), since the coverage test compares
// both lists by index. An enum column gives its storage type first and the enumeration in
// brackets. The same enumeration can be stored in different widths: ActivityIDEnum is a 64-bit Id
// in ActivityConfig and LimitedActivity but a 32-bit column in LimitedActivityRankReward. Names
// are kept exactly as declared, including lower-case ones such as right, cnt, limit and packname.
// The list is built on the first call and shared by reference after that.
const std::vector<TableLayout>& Layouts() {
  static const std::vector<TableLayout> layouts{
    {"RpgChapter",
     {{"A", "Id", "64-bit integer"},
      {"B", "NameLang", "text"},
      {"C", "DiffLang", "text"},
      {"D", "ImageId", "64-bit integer"},
      {"E", "Background", "32-bit integer"},
      {"F", "Waves", "array of 64-bit integer"},
      {"G", "MaxRevive", "32-bit integer"},
      {"H", "DefenseCoefficient", "float"},
      {"I", "GoldCoefficient", "float"},
      {"J", "BoxNeed", "array of 32-bit integer"},
      {"K", "BoxLoot", "array of 64-bit integer"},
      {"L", "RVForAllAtts", "32-bit integer"},
      {"M", "BgId", "64-bit integer"},
      {"N", "MiniGameID", "array of array of 64-bit integer"}}},
    {"RpgChapterWave",
     {{"A", "Id", "64-bit integer"},
      {"B", "Enemies", "array of array of 64-bit integer"},
      {"C", "Loot", "64-bit integer"}}},
    {"Enemy",
     {{"A", "Id", "64-bit integer"},
      {"B", "Name", "text"},
      {"C", "SpineId", "64-bit integer"},
      {"D", "Speed", "float"},
      {"E", "Radius", "float"},
      {"F", "HpMax", "float"},
      {"G", "Attack", "float"},
      {"H", "Defense", "float"},
      {"I", "AttackCombo", "32-bit integer"},
      {"J", "TwiceChance", "float"},
      {"K", "CriticalChance", "float"},
      {"L", "CriticalDamage", "float"},
      {"M", "Evasion", "float"},
      {"N", "DamageReduction", "float"},
      {"O", "LifeSteal", "float"},
      {"P", "DamageReturn", "float"},
      {"Q", "OtherKey", "array of 64-bit integer (HeroOtherType)"},
      {"R", "OtherValue", "array of array of float"}}},
    {"Hero",
     {{"A", "Id", "64-bit integer"},
      {"B", "NameLang", "text"},
      {"C", "SpineId", "64-bit integer"},
      {"D", "HeadImage", "text"},
      {"E", "LockedHeadImage", "text"},
      {"F", "HeadRoundImage", "text"},
      {"G", "CurrencyCost", "32-bit integer"},
      {"H", "BuyCost", "32-bit integer"},
      {"I", "Speed", "float"},
      {"J", "Radius", "float"},
      {"K", "AttackCombo", "32-bit integer"},
      {"L", "TwiceChance", "float"},
      {"M", "CriticalChance", "float"},
      {"N", "CriticalDamage", "float"},
      {"O", "Evasion", "float"},
      {"P", "DamageReduction", "float"},
      {"Q", "LifeSteal", "float"},
      {"R", "DamageReturn", "float"},
      {"S", "OtherKey", "array of 64-bit integer (HeroOtherType)"},
      {"T", "OtherValue", "array of array of float"},
      {"U", "ImageName", "text"}}},
    {"HeroLevel",
     {{"A", "Id", "64-bit integer"},
      {"B", "Sid", "64-bit integer"},
      {"C", "HpMax", "float"},
      {"D", "Attack", "float"},
      {"E", "Defense", "float"},
      {"F", "ShardCost", "32-bit integer"},
      {"G", "MedalCost", "32-bit integer"},
      {"H", "HpPercent", "float"},
      {"I", "AttackPercent", "float"},
      {"J", "DefensePercent", "float"}}},
    {"Buff",
     {{"A", "Id", "64-bit integer"},
      {"B", "Type", "64-bit integer"},
      {"C", "BuffEnum", "32-bit integer (BuffType)"},
      {"D", "Effect", "float"},
      {"E", "BuffNameLanguage", "text"},
      {"F", "Quality", "32-bit integer"},
      {"G", "MaxLv", "32-bit integer"},
      {"H", "DescLanguage", "text"},
      {"I", "Cost", "array of array of 32-bit integer"},
      {"J", "Weight", "32-bit integer"},
      {"K", "Image", "text"}}},
    {"BuffRefresh",
     {{"A", "Id", "64-bit integer"},
      {"B", "BallNum", "32-bit integer"}}},
    {"RpgClawBall",
     {{"A", "Id", "64-bit integer"},
      {"B", "BallNum", "array of 32-bit integer"},
      {"C", "GemNum", "array of 32-bit integer"},
      {"D", "GemWeight", "array of 32-bit integer"}}},
    {"Special",
     {{"A", "Id", "64-bit integer"},
      {"B", "Type", "32-bit integer (SpecialType)"},
      {"C", "Param", "32-bit integer"},
      {"D", "Weight", "32-bit integer"}}},
    {"MiniGameBase",
     {{"A", "Id", "64-bit integer"},
      {"B", "Type", "32-bit integer (MiniGameType)"},
      {"C", "Stages", "array of 64-bit integer"}}},
    {"MiniGameClimbFloor",
     {{"A", "Id", "64-bit integer"},
      {"B", "Left", "array of array of float"},
      {"C", "right", "array of array of float"}}},
    {"MiniGameRockfall",
     {{"A", "Id", "64-bit integer"},
      {"B", "Size", "32-bit integer"},
      {"C", "Time", "32-bit integer"},
      {"D", "Sequence", "array of 32-bit integer"}}},
    {"Item",
     {{"A", "Id", "64-bit integer"},
      {"B", "NameLanguage", "text"},
      {"C", "Quality", "32-bit integer"},
      {"D", "BackColor", "32-bit integer"},
      {"E", "Icon", "text"},
      {"F", "TipsLanguage", "text"},
      {"G", "Type", "32-bit integer (ItemType)"},
      {"H", "RelatedID", "64-bit integer"}}},
    {"Loot",
     {{"A", "Id", "64-bit integer"},
      {"B", "GoldMultis", "32-bit integer"},
      {"C", "LootType", "32-bit integer"},
      {"D", "BasicLoot", "array of array of 64-bit integer"},
      {"E", "RandomLoot1", "array of array of 64-bit integer"},
      {"F", "RandomProb1", "float"},
      {"G", "RandomLoot2", "array of array of 64-bit integer"},
      {"H", "RandomProb2", "float"},
      {"I", "RandomLoot3", "array of array of 64-bit integer"},
      {"J", "RandomProb3", "float"},
      {"K", "RandomLoot4", "array of array of 64-bit integer"},
      {"L", "RandomProb4", "float"},
      {"M", "RandomLoot5", "array of array of 64-bit integer"},
      {"N", "RandomProb5", "float"}}},
    {"Equipment",
     {{"A", "Id", "64-bit integer"},
      {"B", "NameLanguage", "text"},
      {"C", "Quality", "32-bit integer"},
      {"D", "SuitID", "64-bit integer"},
      {"E", "Pos", "32-bit integer"},
      {"F", "QualityStats", "64-bit integer"},
      {"G", "ForgeNeed", "array of 32-bit integer"},
      {"H", "Image", "text"}}},
    {"EquipLevel",
     {{"A", "Id", "64-bit integer"},
      {"B", "Pos", "32-bit integer"},
      {"C", "Level", "32-bit integer"},
      {"D", "ScrollCost", "32-bit integer"},
      {"E", "GoldCost", "32-bit integer"},
      {"F", "Atk", "32-bit integer"},
      {"G", "Hp", "32-bit integer"},
      {"H", "Def", "32-bit integer"}}},
    {"EquipMaxLevel",
     {{"A", "Id", "64-bit integer"},
      {"B", "MaxLv", "32-bit integer"}}},
    {"EquipStats",
     {{"A", "Id", "64-bit integer"},
      {"B", "Type", "32-bit integer (EquipStatType)"},
      {"C", "Stat1", "float"},
      {"D", "Stat2", "float"},
      {"E", "TextLang", "text"}}},
    {"EquipSuit",
     {{"A", "Id", "64-bit integer"},
      {"B", "SuitNeedNum", "32-bit integer"},
      {"C", "SuitStat", "32-bit integer"},
      {"D", "SuitLang", "text"},
      {"E", "Image", "text"}}},
    {"Talent",
     {{"A", "Id", "64-bit integer (TalentIdType)"},
      {"B", "UnlockNeedLv", "32-bit integer"},
      {"C", "Weight", "32-bit integer"},
      {"D", "NameLanguage", "text"},
      {"E", "MaxLv", "32-bit integer"},
      {"F", "EffectPerLv", "float"},
      {"G", "TipsLanguage", "text"},
      {"H", "ExtraReward", "64-bit integer"},
      {"I", "Image", "text"}}},
    {"TalentCost",
     {{"A", "Id", "64-bit integer"},
      {"B", "NeedLevel", "32-bit integer"},
      {"C", "NeedGold", "32-bit integer"}}},
    {"Bless",
     {{"A", "Id", "64-bit integer"},
      {"B", "NeedRV", "32-bit integer"},
      {"C", "BuffValue", "float"}}},
    {"Protagonist",
     {{"A", "Id", "64-bit integer"},
      {"B", "NeedExp", "32-bit integer"}}},
    {"ProtagonistHead",
     {{"A", "Id", "64-bit integer"},
      {"B", "Image", "text"},
      {"C", "UnlockType", "32-bit integer (ProtagonistHeadUnlockType)"},
      {"D", "UnlockId", "64-bit integer"}}},
    {"FeatureUnlock",
     {{"A", "Id", "64-bit integer"},
      {"B", "FeatureType", "32-bit integer (FeatureType)"},
      {"C", "Image", "text"},
      {"D", "NameLang", "text"},
      {"E", "UnlockType", "array of 32-bit integer (FeatureUnlockType)"},
      {"F", "UnlockNumber", "array of 32-bit integer"}}},
    {"InvitationCode",
     {{"A", "Id", "64-bit integer"},
      {"B", "Code", "text"},
      {"C", "LootId", "64-bit integer"}}},
    {"Purchase",
     {{"A", "Id", "64-bit integer"},
      {"B", "Name", "text"},
      {"C", "NameLanguage", "text"},
      {"D", "ProductId", "text"},
      {"E", "LootId", "64-bit integer"},
      {"F", "ProductType", "32-bit integer (ProductType)"},
      {"G", "RewardType", "32-bit integer (RewardType)"},
      {"H", "USPrice", "float"}}},
    {"ShopPackage",
     {{"A", "Id", "64-bit integer"},
      {"B", "TitleLanguage", "text"},
      {"C", "SubTitleLanguage", "text"},
      {"D", "BackgroundId", "64-bit integer"},
      {"E", "BannerId", "64-bit integer"},
      {"F", "PurchaseId", "64-bit integer"},
      {"G", "LootId", "64-bit integer"},
      {"H", "ShowRate", "float"},
      {"I", "Type", "32-bit integer (PackageType)"},
      {"J", "Attempts", "32-bit integer"},
      {"K", "IsLimit", "32-bit integer"},
      {"L", "StartTime", "date"},
      {"M", "DurationDay", "float"},
      {"N", "IsCircle", "32-bit integer"},
      {"O", "CirclePeriodDay", "float"},
      {"P", "IsActivityList", "32-bit integer"},
      {"Q", "ActivityListImage", "text"},
      {"R", "ActivityListAfterChapter", "64-bit integer"},
      {"S", "HeroId", "64-bit integer"},
      {"T", "AutoShowPriority", "32-bit integer"},
      {"U", "AutoShowType", "array of 32-bit integer (PackageAutoShowType)"},
      {"V", "AttemptShare", "array of 64-bit integer"},
      {"W", "DisableWithOther", "array of 64-bit integer"}}},
    {"ShopDailyCell",
     {{"A", "Id", "64-bit integer"},
      {"B", "PlayerDiamond", "array of 32-bit integer"},
      {"C", "Cell1", "array of array of 64-bit integer"},
      {"D", "Cell2", "array of array of 64-bit integer"},
      {"E", "Cell3", "array of array of 64-bit integer"},
      {"F", "Cell4", "array of array of 64-bit integer"},
      {"G", "Cell5", "array of array of 64-bit integer"},
      {"H", "Cell6", "array of array of 64-bit integer"}}},
    {"ShopDailyPool",
     {{"A", "Id", "64-bit integer"},
      {"B", "Pool", "32-bit integer"},
      {"C", "ItemId", "64-bit integer"},
      {"D", "cnt", "32-bit integer"},
      {"E", "OriginalPrice", "32-bit integer"},
      {"F", "Weight", "32-bit integer"}}},
    {"ShopDiamond",
     {{"A", "Id", "64-bit integer"},
      {"B", "PurchaseID", "64-bit integer"},
      {"C", "limit", "32-bit integer"},
      {"D", "Diamond", "32-bit integer"},
      {"E", "Multi", "float"},
      {"F", "Image", "text"}}},
    {"ShopGold",
     {{"A", "Id", "64-bit integer"},
      {"B", "Cost", "32-bit integer"},
      {"C", "limit", "32-bit integer"},
      {"D", "Gold", "float"},
      {"E", "Multi", "float"},
      {"F", "Image", "text"}}},
    {"BattlePass",
     {{"A", "Id", "64-bit integer"},
      {"B", "StartTime", "date"},
      {"C", "Vip1PurchaseId", "64-bit integer"},
      {"D", "Vip2PurchaseId", "64-bit integer"}}},
    {"BattlePassReward",
     {{"A", "Id", "64-bit integer"},
      {"B", "BPPeriod", "64-bit integer"},
      {"C", "level", "32-bit integer"},
      {"D", "NeedEXP", "32-bit integer"},
      {"E", "PurchaseGem", "32-bit integer"},
      {"F", "FreeLoot", "64-bit integer"},
      {"G", "SilverLoot", "64-bit integer"},
      {"H", "DiamondLoot", "64-bit integer"}}},
    {"Task",
     {{"A", "Id", "64-bit integer"},
      {"B", "IsDaily", "32-bit integer"},
      {"C", "Type", "32-bit integer (BattlePassTaskType)"},
      {"D", "Pool", "32-bit integer"},
      {"E", "DescLanguage", "text"},
      {"F", "Para1", "32-bit integer"},
      {"G", "Para2", "64-bit integer"},
      {"H", "BPexp", "32-bit integer"},
      {"I", "LootID", "64-bit integer"}}},
    {"ActivityConfig",
     {{"A", "Id", "64-bit integer (ActivityIDEnum)"},
      {"B", "Version", "32-bit integer"},
      {"C", "Name", "text"},
      {"D", "Icon", "text"},
      {"E", "SpineIndex", "32-bit integer"},
      {"F", "StartTime", "date"},
      {"G", "EndTime", "date"},
      {"H", "DurationDays", "32-bit integer"},
      {"I", "Open", "32-bit integer"},
      {"J", "Loop", "32-bit integer"},
      {"K", "IntervalDays", "32-bit integer"},
      {"L", "ConditionType", "array of 32-bit integer"},
      {"M", "ConditionValue", "array of 32-bit integer"}}},
    {"OpeningPack",
     {{"A", "Id", "64-bit integer"},
      {"B", "Day", "32-bit integer"},
      {"C", "Type", "32-bit integer"},
      {"D", "LootId", "64-bit integer"},
      {"E", "Diamonds", "32-bit integer"},
      {"F", "PurchaseId", "64-bit integer"},
      {"G", "packname", "text"},
      {"H", "multiply", "32-bit integer"}}},
    {"OpeningPrize",
     {{"A", "Id", "64-bit integer"},
      {"B", "NeedScore", "32-bit integer"},
      {"C", "Reward", "array of 64-bit integer"}}},
    {"OpeningTask",
     {{"A", "Id", "64-bit integer"},
      {"B", "Day", "32-bit integer"},
      {"C", "Task", "32-bit integer (ActivityTaskType)"},
      {"D", "Description", "text"},
      {"E", "Param1", "32-bit integer"},
      {"F", "Param2", "32-bit integer"},
      {"G", "Reward", "64-bit integer"}}},
    {"AscendantRoad",
     {{"A", "Id", "64-bit integer"},
      {"B", "Group", "32-bit integer"},
      {"C", "Price", "float"},
      {"D", "LootId", "64-bit integer"},
      {"E", "PurchaseId", "64-bit integer"}}},
    {"LimitedActivity",
     {{"A", "Id", "64-bit integer (ActivityIDEnum)"},
      {"B", "MatchTime", "32-bit integer"},
      {"C", "RefreshTime", "32-bit integer"},
      {"D", "RobotCount", "32-bit integer"},
      {"E", "RobotValue", "array of 32-bit integer"},
      {"F", "CompleteCount", "32-bit integer"}}},
    {"LimitedActivityRankReward",
     {{"A", "Id", "64-bit integer"},
      {"B", "ActivityId", "32-bit integer (ActivityIDEnum)"},
      {"C", "Rank", "32-bit integer"},
      {"D", "LootID", "64-bit integer"}}},
    {"LimitedActivityRobotInfo",
     {{"A", "Id", "64-bit integer"},
      {"B", "Name", "text"}}},
    {"LimitedActivityRobotValue",
     {{"A", "Id", "64-bit integer"},
      {"B", "Limits", "array of array of 32-bit integer"},
      {"C", "CatchPct", "float"}}},
  };
  return layouts;
}

// Adds nothing to the base class; it exists so that each table becomes a test of its own, and one
// wrong layout does not hide the result of the others.
class TableLayoutTest : public ::testing::TestWithParam<TableLayout> {};

TEST_P(TableLayoutTest, ColumnsHaveTheCataloguesKeysNamesAndTypes) {
  const TableLayout& expected = GetParam();
  const EntityTableInfo* table = EntityTables::Find(expected.table);
  // A table that is listed here but no longer declared ends the test at this point, before the
  // pointer is used.
  ASSERT_NE(table, nullptr) << expected.table;
  const auto& columns = table->columns();
  // The sizes are required to match before the loop, which uses one index for both lists. This
  // also catches a column added at the end, which would leave all earlier letters, names and types
  // correct.
  ASSERT_EQ(columns.size(), expected.columns.size()) << expected.table;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Columns are counted from 1 in the message, so "Item column 7" is the one with letter G. The
    // remaining checks do not stop at the first mismatch, so a column moved forward shows up as a
    // whole run of failures that starts where the order changed.
    const std::string where = std::string(expected.table) + " column " + std::to_string(i + 1);
    EXPECT_EQ(columns[i].letter, expected.columns[i].letter) << where;
    EXPECT_EQ(columns[i].name, expected.columns[i].name) << where;
    EXPECT_EQ(columns[i].typeName, expected.columns[i].type) << where;
  }
}

// The table name becomes the last part of the test name, so a single table can be picked with a
// filter. GoogleTest accepts only letters, digits and underscores there and wants each name once,
// which means that a table must not be listed twice in Layouts().
INSTANTIATE_TEST_SUITE_P(AllTables, TableLayoutTest, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) { return std::string(info.param.table); });

// The parameterised test looks only at tables that are listed, so a newly declared one would go
// unnoticed there. Here it makes the two counts differ, and whoever adds a table has to add its
// layout at the same position.
TEST(TableLayoutCoverageTest, EveryDeclaredTableHasAPinnedLayout) {
  ASSERT_EQ(Layouts().size(), EntityTables::All().size());
  for (std::size_t i = 0; i < Layouts().size(); ++i) {
    EXPECT_EQ(EntityTables::All()[i].name, Layouts()[i].table);
  }
}

// The generated reader puts each letter into its own field: a few columns per table whose
// misreading would go unnoticed in play (a type, a level, the last of several alike columns).
using LetterReadTest = TableFolderTest;

// The rows carry only some of the letters of their table, and the test still expects no exception,
// so a missing letter has to be accepted by the reader. Neighbouring columns of the same type get
// different values, because two swapped columns with equal values would look right.
TEST_F(LetterReadTest, PackedLettersFillTheirFields) {
  // By the pinned layout C is Quality, D is BackColor, G is Type and H is RelatedID. The 6 in G is
  // the number of HeroShard in ItemType.
  WritePlain("Item", R"({"Data":[{"A":203,"C":4,"D":2,"G":6,"H":5}]})");
  // L, M and N are the last three of the alternating loot and probability columns: RandomProb4,
  // RandomLoot5 and RandomProb5. A reader that slipped by one pair would put 0.75 where 0.25
  // belongs.
  WritePlain("Loot", R"({"Data":[{"A":1024,"B":30,"C":2,"L":0.25,"M":[[2,5,1]],"N":0.75}]})");
  WritePlain("HeroLevel", R"({"Data":[{"A":3,"B":7}]})");
  // C is the level, and its -1 makes sure that a negative number gets through. H is the last of
  // three loot columns of the same type, so 77 must arrive in DiamondLoot and not in FreeLoot or
  // SilverLoot.
  WritePlain("BattlePassReward", R"({"Data":[{"A":9,"B":2,"C":-1,"D":400,"E":60,"H":77}]})");
  WritePlain("ShopDiamond", R"({"Data":[{"A":1,"B":12,"C":1,"D":80}]})");
  // E and F are Param1 and Param2, both 32-bit integers side by side, and G is the 64-bit Reward
  // behind them. A shift by one letter would still give plausible numbers, which is why 4, 6 and
  // 1030 are all checked.
  WritePlain("OpeningTask", R"({"Data":[{"A":5,"B":2,"C":3,"E":4,"F":6,"G":1030}]})");
  // The manager is created after all the files are written, so it finds them whether it reads at
  // once or on the first request for a table.
  EntityManager manager;

  const auto* items = manager.GetTable<ItemEntities>();
  ASSERT_NE(items, nullptr);
  // at(0) throws when the table has no rows, so an empty result fails the test instead of reading
  // past the end of the vector.
  const auto& item = items->Data.at(0);
  EXPECT_EQ(item.Quality, 4);
  EXPECT_EQ(item.BackColor, 2);
  EXPECT_EQ(item.Type, 6);
  EXPECT_EQ(item.RelatedID, 5);

  const auto* loots = manager.GetTable<LootEntities>();
  ASSERT_NE(loots, nullptr);
  const auto& loot = loots->Data.at(0);
  EXPECT_EQ(loot.GoldMultis, 30);
  EXPECT_EQ(loot.LootType, 2);
  EXPECT_FLOAT_EQ(loot.RandomProb4, 0.25f);
  // The value is one inner list of three numbers, so this also checks that the two levels of
  // nesting are kept and not flattened to 2, 5, 1.
  EXPECT_EQ(loot.RandomLoot5, (std::vector<std::vector<std::int64_t>>{{2, 5, 1}}));
  EXPECT_FLOAT_EQ(loot.RandomProb5, 0.75f);

  const auto* levels = manager.GetTable<HeroLevelEntities>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->Data.at(0).Sid, 7);

  const auto* rewards = manager.GetTable<BattlePassRewardEntities>();
  ASSERT_NE(rewards, nullptr);
  const auto& reward = rewards->Data.at(0);
  EXPECT_EQ(reward.BPPeriod, 2);
  EXPECT_EQ(reward.level, -1);
  EXPECT_EQ(reward.NeedEXP, 400);
  EXPECT_EQ(reward.PurchaseGem, 60);
  EXPECT_EQ(reward.DiamondLoot, 77);

  const auto* diamonds = manager.GetTable<ShopDiamondEntities>();
  ASSERT_NE(diamonds, nullptr);
  EXPECT_EQ(diamonds->Data.at(0).PurchaseID, 12);
  EXPECT_EQ(diamonds->Data.at(0).limit, 1);
  EXPECT_EQ(diamonds->Data.at(0).Diamond, 80);

  const auto* tasks = manager.GetTable<OpeningTaskEntities>();
  ASSERT_NE(tasks, nullptr);
  const auto& task = tasks->Data.at(0);
  EXPECT_EQ(task.Task, 3);
  EXPECT_EQ(task.Param1, 4);
  EXPECT_EQ(task.Param2, 6);
  EXPECT_EQ(task.Reward, 1030);
  // Checked once after all six tables were read, so an error that still left the compared fields
  // correct is caught too.
  EXPECT_TRUE(exceptions.empty());
}

// The enumerations whose member names the readable sources may use: the packer turns a name
// into these numbers, so a wrong number would ship a wrong value under the right name.
struct EnumCase {
  // Points at a shared definition in TableEnumNames and owns nothing; the definition has to
  // outlive the test cases, because it is read when a test runs and when its name is made.
  const TableEnum* enumeration;
  // The full number of members. The list below names only some of them, so this count is what
  // notices a member that was added or dropped anywhere else.
  std::size_t members;
  std::vector<std::pair<const char*, std::int64_t>> values;  // the ends and the irregular ones
};
// Prints the name of the enumeration; without it GoogleTest would have no readable form for this
// type and would fall back to printing its raw bytes.
void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.enumeration->typeName; }

class TableEnumTest : public ::testing::TestWithParam<EnumCase> {};

// Each listed pair is looked up in both directions. If two members shared a number, ValueOf could
// be right for both while NameOf can return only one of the names, so the reverse check fails for
// the other.
TEST_P(TableEnumTest, MembersHaveTheirNumbers) {
  const EnumCase& c = GetParam();
  EXPECT_EQ(c.enumeration->members.size(), c.members);
  for (const auto& [name, value] : c.values) {
    EXPECT_EQ(c.enumeration->ValueOf(name), value) << name;
    // Compares the characters of the two names, not their addresses, and a null on one side counts
    // as a mismatch instead of being read.
    EXPECT_STREQ(c.enumeration->NameOf(value), name);
  }
}

// The numbers are not simply positions. BuffType runs from 1 to 8, 101 to 106 and 1001 to 1019,
// which gives 8 + 6 + 19 = 33 numbers, the same as its member count. MiniGameType has two members
// with the numbers 2 and 4, and the six of PackageAutoShowType reach up to 13. ItemType,
// FeatureType and ProductType start at 0, so their last number is one below the count. Adding a
// member means raising the count here, and listing it too when it becomes the new end or breaks a
// run.
INSTANTIATE_TEST_SUITE_P(
    AllEnums, TableEnumTest,
    ::testing::Values(
        EnumCase{&TableEnumNames::HeroOtherType, 5, {{"Poison", 1}, {"DamageAll", 5}}},
        EnumCase{&TableEnumNames::BuffType, 33,
                 {{"AttackRate", 1}, {"Heal", 8}, {"ClawScale", 101}, {"CurrencyRed", 106},
                  {"AttackCombo", 1001}, {"KillHeal", 1019}}},
        EnumCase{&TableEnumNames::SpecialType, 6, {{"Jackpot", 1}, {"BallFeast", 6}}},
        EnumCase{&TableEnumNames::MiniGameType, 2, {{"MiniGame3", 2}, {"MiniGame4", 4}}},
        EnumCase{&TableEnumNames::ItemType, 15, {{"Currency", 0}, {"HeroShard", 6}, {"HeroLevel1", 14}}},
        EnumCase{&TableEnumNames::EquipStatType, 39,
                 {{"CriticalChance", 1}, {"RareKey", 31}, {"EndWaveAttackDefenseRate", 101},
                  {"HpMaxAttackDefenseRateAfterRogueWhite", 105}, {"StartPierceArmor", 107},
                  {"EndWaveGem", 109}}},
        EnumCase{&TableEnumNames::TalentIdType, 15, {{"EquipCurrency", 1}, {"StartRogueBuff", 15}}},
        EnumCase{&TableEnumNames::ProtagonistHeadUnlockType, 2, {{"Direct", 1}, {"Hero", 2}}},
        EnumCase{&TableEnumNames::FeatureType, 6, {{"Battle", 0}, {"Blessing", 5}}},
        EnumCase{&TableEnumNames::FeatureUnlockType, 4, {{"HaveEquip", 1}, {"LoseGame", 4}}},
        EnumCase{&TableEnumNames::ProductType, 3, {{"Consumable", 0}, {"Subscription", 2}}},
        EnumCase{&TableEnumNames::RewardType, 4, {{"Diamond", 1}, {"Activity", 4}}},
        EnumCase{&TableEnumNames::PackageType, 4, {{"Normal", 1}, {"HeroUnlockLimited", 4}}},
        EnumCase{&TableEnumNames::PackageAutoShowType, 6, {{"LoseGame", 1}, {"AfterIntAd", 5}, {"Chapter3", 13}}},
        EnumCase{&TableEnumNames::BattlePassTaskType, 22,
                 {{"PassChapter", 1}, {"OpenKeyBox", 11}, {"PassChapterByHero", 12}, {"CostBallByHero", 22}}},
        EnumCase{&TableEnumNames::ActivityIDEnum, 6, {{"Opening", 1}, {"LimitedActivityBallTotal", 5}, {"Monopoly", 6}}},
        EnumCase{&TableEnumNames::ActivityTaskType, 14, {{"EnterGame", 1}, {"NumEquipLvTo", 12}, {"BeatBoss", 14}}}),
    [](const auto& info) { return std::string(info.param.enumeration->typeName); });

}  // namespace
