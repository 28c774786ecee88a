/*
 * Tests the way from an enciphered table resource to typed rows, and the lookups on those rows.
 * The loader tests write a resource into a temporary folder, ask an EntityManager for the table,
 * and then look at the result and at the logged exceptions. The manager keeps its first answer for
 * a table, good or null, so a resource has to be written before the first request. The lookup
 * tests build tables in memory, and the last test reads the packed content itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "Entities/EntityTables.h"
#include "Framework/Managers/EntityManager.h"
#include "TableTestSupport.h"

namespace {

using LoaderTest = TableFolderTest;

TEST_F(LoaderTest, RowsAreReadByLetterKeysInDeclarationOrder) {
  // Keys are column letters, so "Id" and "NameLang" match nothing and are skipped, as is "Z",
  // which lies past the last column. None of them counts as an error.
  WritePlain("RpgChapter", R"({"Name":"RpgChapter","Data":[
      {"A":7,"b":"chapter_7","Id":99,"NameLang":"ignored","F":[11,12,13],"H":0.5,"N":[[1,70],[2,30]],"Z":5},
      {"A":8,"c":"lower","C":"upper"}]})");
  EntityManager manager;
  const auto* table = manager.GetTable<RpgChapterEntities>();
  // An ASSERT here ends the test before the null table would be dereferenced below.
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Data.size(), 2u);
  const auto& first = table->Data[0];
  EXPECT_EQ(first.Id, 7);  // "A", not the member named "Id"
  EXPECT_EQ(first.NameLang, "chapter_7");  // "b" fills the second column like "B"
  EXPECT_EQ(first.Waves, (std::vector<std::int64_t>{11, 12, 13}));
  EXPECT_FLOAT_EQ(first.DefenseCoefficient, 0.5f);
  EXPECT_EQ(first.MiniGameID, (std::vector<std::vector<std::int64_t>>{{1, 70}, {2, 30}}));
  // Absent members keep the defaults.
  EXPECT_EQ(first.DiffLang, "");
  EXPECT_EQ(first.MaxRevive, 0);
  EXPECT_TRUE(first.BoxNeed.empty());
  // The exact key wins over a match without regard to case.
  EXPECT_EQ(table->Data[1].DiffLang, "upper");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(LoaderTest, DatesAndTheWidestTableRead) {
  // The 1.5 under "M" must not slip into a neighbouring column: CirclePeriodDay has no value in
  // this row and has to stay at zero.
  WritePlain("ShopPackage", R"({"Data":[{"A":3,"L":"2026-03-01T12:00:00Z","W":[4,5],"M":1.5}]})");
  EntityManager manager;
  const auto* table = manager.GetTable<ShopPackageEntities>();
  ASSERT_NE(table, nullptr);
  const auto& row = table->Data.at(0);
  EXPECT_EQ(row.StartTime, Engine::DateTime(2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc));
  // The kind is checked separately, so the test does not depend on whether equality of dates takes
  // it into account.
  EXPECT_EQ(row.StartTime.Kind(), Engine::DateTimeKind::Utc);
  EXPECT_EQ(row.DisableWithOther, (std::vector<std::int64_t>{4, 5}));  // "W", the 23rd column
  EXPECT_EQ(row.CirclePeriodDay, 0.0f);
}

struct BrokenTable {
  const char* what;
  const char* plain;
};
// Test lists show the case by its name.
void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.what; }

// TableFolderTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LoaderRejects : public TableFolderTest, public ::testing::WithParamInterface<BrokenTable> {};

TEST_P(LoaderRejects, AValueThatDoesNotFitItsColumnAsANullTable) {
  WritePlain("RpgChapter", GetParam().plain);
  EntityManager manager;
  // One bad value costs the whole table: no rows are kept, and the failure is logged once.
  EXPECT_EQ(manager.GetTable<RpgChapterEntities>(), nullptr);
  EXPECT_EQ(exceptions.size(), 1u);
}

// An absent member keeps its default, but a null in a number column is an error. 4294967296 is
// 2^32, whose low 32 bits are all zero, so a silent cut to 32 bits would read it as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, LoaderRejects,
    ::testing::Values(BrokenTable{"text in an integer column", R"({"Data":[{"A":"seven"}]})"},
                      BrokenTable{"float in an integer column", R"({"Data":[{"A":1,"G":1.5}]})"},
                      BrokenTable{"null in an integer column", R"({"Data":[{"A":1,"G":null}]})"},
                      BrokenTable{"null in a float column", R"({"Data":[{"A":1,"H":null}]})"},
                      BrokenTable{"null as the id", R"({"Data":[{"A":null}]})"},
                      BrokenTable{"beyond 32 bits", R"({"Data":[{"A":1,"E":4294967296}]})"},
                      BrokenTable{"number in a text column", R"({"Data":[{"A":1,"B":5}]})"},
                      BrokenTable{"flat array for a list of arrays", R"({"Data":[{"A":1,"N":[1,2]}]})"},
                      BrokenTable{"scalar for an array", R"({"Data":[{"A":1,"F":3}]})"},
                      BrokenTable{"row that is not an object", R"({"Data":[1]})"},
                      BrokenTable{"malformed JSON", R"({"Data":[)"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "null as the id" becomes
      // "null_as_the_id". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(LoaderTest, TheLiteralNullGivesANullTableWithoutAnError) {
  // A text that is just null is valid JSON, so the missing table is an answer and not a fault,
  // unlike the rejected values above.
  WritePlain("Enemy", "null");
  EntityManager manager;
  EXPECT_EQ(manager.GetTable<EnemyEntities>(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(LoaderTest, ALoadedTableIsSharedAndNeverReadAgain) {
  WritePlain("Hero", R"({"Data":[{"A":1,"B":"hero_1"}]})");
  EntityManager manager;
  const auto* first = manager.GetTable<HeroEntities>();
  ASSERT_NE(first, nullptr);
  // With the resource gone, a second read would fail, so getting the same pointer again proves
  // that the table came from the cache.
  std::filesystem::remove(PackedPath("Hero"));
  EXPECT_EQ(manager.GetTable<HeroEntities>(), first);
  EXPECT_EQ(&manager.TableOrEmpty<HeroEntities>(), first);
  // A new manager (a scene that brought up its own) loads afresh.
  EntityManager other;
  EXPECT_EQ(other.GetTable<HeroEntities>(), nullptr);
}

TEST_F(LoaderTest, AFailedLoadIsCachedAsNullAndNotRetried) {
  EntityManager manager;
  EXPECT_EQ(manager.GetTable<ItemEntities>(), nullptr);  // no resource at all
  ASSERT_EQ(exceptions.size(), 1u);
  // The resource is now good and a retry would succeed, so the null that follows shows that the
  // failure itself is remembered.
  WritePlain("Item", R"({"Data":[{"A":1}]})");
  EXPECT_EQ(manager.GetTable<ItemEntities>(), nullptr);
  EXPECT_EQ(exceptions.size(), 1u);  // neither read nor logged again
  // Code that walks a table gets an empty one instead of a null.
  EXPECT_TRUE(manager.TableOrEmpty<ItemEntities>().Data.empty());
  EXPECT_EQ(manager.TableOrEmpty<ItemEntities>().FindById(1), nullptr);
}

TEST_F(LoaderTest, ATextThatDoesNotDecipherIsANullTable) {
  WriteResource("Loot", "this is not a cipher text");
  EntityManager manager;
  EXPECT_EQ(manager.GetTable<LootEntities>(), nullptr);
  // The fixture gathers exception messages only, so an error logged by the cipher alone would not
  // satisfy this check.
  EXPECT_FALSE(exceptions.empty());
}

// A table written with its letter keys reads back unchanged.
TEST_F(LoaderTest, WrittenTablesReadBackUnchanged) {
  ShopPackageEntities table;
  ShopPackageEntity row;
  row.Id = 5;
  row.TitleLanguage = "pack_title";
  row.ShowRate = 0.1f;
  row.StartTime = Engine::DateTime(2027, 2, 3, 4, 5, 6, Engine::DateTimeKind::Utc);
  row.AutoShowType = {1, 13};
  row.DisableWithOther = {3};
  table.Data.push_back(row);
  const std::string text = table.ToJson(false).dump();
  auto back = ShopPackageEntities::Parse(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ToJson(false), table.ToJson(false));
  // Compared exactly: 0.1f must survive the way through JSON text without losing a bit.
  EXPECT_EQ(back->Data[0].ShowRate, 0.1f);
  EXPECT_EQ(back->Data[0].StartTime, row.StartTime);
  // Members at their default are written too, here a zero.
  EXPECT_NE(text.find("\"F\":0"), std::string::npos);  // PurchaseId under its letter
}

TEST(EntitiesLookupTest, FindByIdGivesTheFirstOfDuplicatesAndNullForAbsent) {
  ItemEntities table;
  // The first pair fixes the element type, which lets the others be plain braces.
  for (auto [id, name] : {std::pair{1, "a"}, {2, "b"}, {2, "c"}}) {
    ItemEntity row;
    row.Id = id;
    row.NameLanguage = name;
    table.Data.push_back(row);
  }
  ASSERT_NE(table.FindById(2), nullptr);
  EXPECT_EQ(table.FindById(2)->NameLanguage, "b");
  // The index operator takes an id, not a position: position 2 would be row "c", while id 2 gives
  // row "b".
  EXPECT_EQ(table[2], table.FindById(2));
  EXPECT_EQ(table.FindById(3), nullptr);
  // A map can hold one row for an id, so duplicates throw here although FindById accepts them.
  EXPECT_THROW(table.ToIdMap(), std::invalid_argument);
}

TEST(EntitiesLookupTest, ToIdMapKeepsTableOrder) {
  EquipSuitEntities table;
  EXPECT_EQ(table.ToIdMap().size(), 0u);
  for (std::int64_t id : {30, 10, 20}) {
    EquipSuitEntity row;
    row.Id = id;
    table.Data.push_back(row);
  }
  auto map = table.ToIdMap();
  EXPECT_EQ(map.Keys(), (std::vector<std::int64_t>{30, 10, 20}));
  // The map holds pointers into Data, so adding rows afterwards can leave them dangling; it is
  // built once the table is complete.
  EXPECT_EQ(*map.Find(10), &table.Data[1]);
}

TEST(EntitiesLookupTest, HeroLevelRowsAreKeyedByHeroAndLevel) {
  // Hero levels repeat an Id for each level, so only Id and Sid together identify a row.
  EXPECT_EQ(HeroLevelEntities::KeyColumns(), (std::vector<std::string>{"Id", "Sid"}));
  EXPECT_EQ(ItemEntities::KeyColumns(), (std::vector<std::string>{"Id"}));
}

}  // namespace

namespace {

// The shipped tables, packed by the build into its content folder, are reached through the
// tables' own accessors.
TEST(ShippedTablesTest, InstanceIsTheManagersCachedTable) {
  // Runs without the folder fixture, so it looks in the real content root and skips if the packed
  // file is not there.
  if (!std::filesystem::exists(std::filesystem::path(Engine::Resources::ContentRoot()) /
                               (BuildSettings::TablePath(RpgChapterEntities::Name) + ".txt"))) {
    GTEST_SKIP() << "the build has not packed the tables yet";
  }
  const auto* chapters = RpgChapterEntities::Instance();
  ASSERT_NE(chapters, nullptr);
  EXPECT_EQ(chapters, EntityManager::InstanceRef().GetTable<RpgChapterEntities>());
  EXPECT_FALSE(chapters->Data.empty());
  ASSERT_NE(chapters->FindById(1), nullptr);
}

}  // namespace
