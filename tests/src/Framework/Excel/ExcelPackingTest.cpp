/*
 * Tests the packer that turns hand-written table sources, keyed by member names, into the compact
 * letter-keyed text the loader reads. Pack checks a source against the column list of its table
 * and returns either the plain text or a list of errors. Encipher then makes the stored form, and
 * Unpack leads back from it to member names. The last test holds the table catalogue to the letter
 * scheme the other steps rely on.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "Entities/EntityTables.h"
#include "Framework/Excel/TablePacking.h"

namespace {

using EntityColumns::Json;

// The table must be in the catalogue, because its entry is dereferenced right after the check. The
// third argument names the source and leads the error messages, as in "Item.json: row 3".
TablePackResult PackText(const std::string& table, const std::string& source) {
  const EntityTableInfo* info = EntityTables::Find(table);
  EXPECT_NE(info, nullptr) << table;
  return TablePacking::Pack(*info, source, table + ".json");
}

// The pointers refer to string literals, which live as long as the program, so copying a case is
// cheap and needs no ownership.
struct InvalidSource {
  const char* what;
  const char* table;
  const char* source;
  const char* expected;  // a part of the one error message
};
// Test lists show the case by its name.
void PrintTo(const InvalidSource& c, std::ostream* os) { *os << c.what; }

class PackerRejects : public ::testing::TestWithParam<InvalidSource> {};

TEST_P(PackerRejects, WithAMessageNamingTheFault) {
  const auto& c = GetParam();
  auto result = PackText(c.table, c.source);
  // The message is built only on failure. A list that is not empty then has at least two entries,
  // so errors[1] exists and shows the unexpected extra fault.
  ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "no error" : result.errors[1].ToString());
  EXPECT_NE(result.errors[0].ToString().find(c.expected), std::string::npos) << result.errors[0].ToString();
  // A faulty table gives no text at all, so a partly packed one cannot be stored by mistake.
  EXPECT_TRUE(result.plainText.empty());
}

// Messages count rows from 1 but array elements from 0: the third row is "row 3", the second value
// of the first inner array "element 0: element 1". The numbers sit just past the limits:
// 2147483648 is 2^31, -2147483649 is one below the 32-bit minimum, and 9223372036854775808 is
// 2^63, which an unsigned 64-bit integer would still hold. Member names must match in case here,
// while the loader accepts letter keys in either case.
INSTANTIATE_TEST_SUITE_P(
    Sources, PackerRejects,
    ::testing::Values(
        InvalidSource{"duplicate id", "Item", R"({"Data":[{"Id":1},{"Id":2},{"Id":1}]})",
                      "Item.json: row 3 (Id 1): duplicate Id"},
        InvalidSource{"duplicate hero level", "HeroLevel",
                      R"({"Data":[{"Id":1,"Sid":1},{"Id":1,"Sid":2},{"Id":1,"Sid":2}]})", "row 3 (Id 1, Sid 2): duplicate key"},
        InvalidSource{"unknown member", "Hero", R"({"Data":[{"Id":1},{"Id":2,"Nmae":"x"}]})",
                      "Hero.json: row 2 (Id 2): member \"Nmae\": unknown member"},
        InvalidSource{"member of the wrong case", "MiniGameClimbFloor", R"({"Data":[{"Id":1,"Right":[]}]})",
                      "member \"Right\": unknown member"},
        InvalidSource{"unknown top-level member", "Bless", R"({"Rows":[],"Data":[]})", "member \"Rows\": unknown member"},
        InvalidSource{"scalar for an array", "RpgChapter", R"({"Data":[{"Id":1,"Waves":5}]})",
                      "member \"Waves\": expected an array"},
        InvalidSource{"flat array for a list of arrays", "RpgChapter", R"({"Data":[{"Id":1,"MiniGameID":[1,50]}]})",
                      "element 0: expected an array"},
        InvalidSource{"list of arrays for a flat array", "RpgChapterWave", R"({"Data":[{"Id":1,"Enemies":[[1]],"Loot":[2]}]})",
                      "member \"Loot\": expected an integer"},
        InvalidSource{"value beyond 32 bits", "RpgChapter", R"({"Data":[{"Id":1,"MaxRevive":2147483648}]})",
                      "beyond 32 bits"},
        InvalidSource{"negative value beyond 32 bits", "Buff", R"({"Data":[{"Id":1,"Cost":[[1,-2147483649]]}]})",
                      "element 0: element 1: the value -2147483649 is beyond 32 bits"},
        InvalidSource{"value beyond 64 bits", "Item", R"({"Data":[{"Id":1,"RelatedID":18446744073709551616}]})",
                      "beyond 64 bits"},
        InvalidSource{"unsigned value beyond 64 bits", "Item", R"({"Data":[{"Id":9223372036854775808}]})",
                      "beyond 64 bits"},
        InvalidSource{"float where an integer is needed", "Loot", R"({"Data":[{"Id":1,"BasicLoot":[[2,1.5]]}]})",
                      "a float (1.5) where an integer is needed"},
        InvalidSource{"date without a zone", "BattlePass", R"({"Data":[{"Id":1,"StartTime":"2026-01-01T00:00:00"}]})",
                      "has no zone"},
        InvalidSource{"text that is no date", "ActivityConfig", R"({"Data":[{"Id":1,"EndTime":"soon"}]})",
                      "not an ISO 8601 date"},
        InvalidSource{"unknown enum name", "Item", R"({"Data":[{"Id":1,"Type":"Gem"}]})", "'Gem' is not a member of ItemType"},
        InvalidSource{"enum number without a member", "Special", R"({"Data":[{"Id":1,"Type":7}]})",
                      "7 is not a value of SpecialType"},
        InvalidSource{"number in a text column", "Purchase", R"({"Data":[{"Id":1,"ProductId":42}]})", "expected a text"},
        InvalidSource{"null integer", "Purchase", R"({"Data":[{"Id":1,"LootId":null}]})", "expected an integer"},
        InvalidSource{"row without its id", "Enemy", R"({"Data":[{"Name":"x"}]})", "member \"Id\": missing"},
        InvalidSource{"wrong table name", "Task", R"({"Name":"Tasks","Data":[]})", "must be \"Task\""},
        InvalidSource{"no Data", "Task", R"({"_note":"empty"})", "no \"Data\" array"},
        InvalidSource{"member written twice", "Item", R"({"Data":[{"Id":1,"Type":1,"Type":2}]})",
                      "member \"Type\": written twice"},
        InvalidSource{"not JSON", "Task", R"({"Data":[)", "not valid JSON"}),
    [](const auto& info) {
      // Names must stay unique after the replacement, so two cases must not differ in punctuation
      // alone.
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(PackerTest, ReportsEveryFaultOfATable) {
  auto result = PackText("Hero", R"({"Data":[{"Id":1,"Spd":1},{"Id":1,"BuyCost":"x"},{"Id":2,"Radius":[1]}]})");
  // Checking goes on past the first bad row, so an author sees the faults of a table in one run;
  // stopping early would give 1.
  EXPECT_EQ(result.errors.size(), 3u);
}

TEST(PackerTest, WritesTheCompactLetterKeyedForm) {
  // Members starting with an underscore are notes and are dropped at the top level and in rows,
  // while other unknown names are errors. "Loot" becomes 2, and the 6 given as a number passes
  // unchanged. A null is tolerated for the text member Icon, though not for an integer.
  auto result = PackText("Item", R"({
    "_about": "stripped",
    "Name": "Item",
    "Data": [
      {"_note": "stripped", "RelatedID": 1021, "Type": "Loot", "Id": 121, "Icon": null},
      {"Id": 301, "Type": 6, "NameLanguage": "shard"}
    ]})");
  ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
  // Members in column order whatever the source order, enum names as numbers, null texts left out.
  EXPECT_EQ(result.plainText,
            R"({"Name":"Item","Data":[{"A":121,"G":2,"H":1021},{"A":301,"B":"shard","G":6}]})");
}

TEST(PackerTest, PacksDatesAsUtcAndEnumArraysAsNumbers) {
  // The source has no "Name", so the packer fills it in from the catalogue. 08:00 at +08:00 is
  // 00:00 UTC, which the loader then reads without knowing the zone.
  auto shop = PackText("ShopPackage", R"({"Data":[{"Id":3,"StartTime":"2026-01-01T08:00:00+08:00",
      "AutoShowType":["LoseGame","Chapter3"],"ShowRate":0.1}]})");
  ASSERT_TRUE(shop.Ok()) << shop.errors[0].ToString();
  // ShowRate stays 0.1 in the text; widening a float to a double first would have written a long
  // tail of digits. "LoseGame" and "Chapter3" become 1 and 13.
  EXPECT_EQ(shop.plainText, R"({"Name":"ShopPackage","Data":[{"A":3,"H":0.1,"L":"2026-01-01T00:00:00Z","U":[1,13]}]})");

  // An id column can be an enum as well: the name is stored under "A" as its number, 15.
  auto talent = PackText("Talent", R"({"Data":[{"Id":"StartRogueBuff"}]})");
  ASSERT_TRUE(talent.Ok());
  EXPECT_EQ(talent.plainText, R"({"Name":"Talent","Data":[{"A":15}]})");
}

TEST(PackerTest, TheUnpackerShowsWhatTheGameReads) {
  const EntityTableInfo* info = EntityTables::Find("Special");
  ASSERT_NE(info, nullptr);
  auto result = TablePacking::Pack(*info, R"({"Data":[{"Id":1,"Type":"Harvest","Param":3,"Weight":10}]})", "Special.json");
  ASSERT_TRUE(result.Ok());
  auto cipher = TablePacking::Encipher(result.plainText);
  ASSERT_TRUE(cipher.has_value());
  // Unpack restores the member names but not the enum names, so "Harvest" comes back as the 3 that
  // was stored.
  EXPECT_EQ(TablePacking::Unpack(*info, *cipher),
            Json::parse(R"({"Name":"Special","Data":[{"Id":1,"Type":3,"Param":3,"Weight":10}]})"));
  // Bad input makes Unpack throw, whereas Encipher reports failure through an empty optional.
  EXPECT_THROW(TablePacking::Unpack(*info, "garbage"), std::exception);
}

TEST(TableCatalogueTest, FortyFourTablesWithIdFirstAndAtMostTwentySixColumns) {
  const auto& all = EntityTables::All();
  // Adding or removing a table means changing this count as well.
  EXPECT_EQ(all.size(), 44u);
  for (const auto& t : all) {
    const auto& columns = t.columns();
    ASSERT_FALSE(columns.empty()) << t.name;
    EXPECT_EQ(columns[0].name, "Id") << t.name;
    EXPECT_EQ(columns[0].letter, "A") << t.name;
    // The last letter must agree with the number of columns: 23 columns give 'A' + 22, which is
    // 'W'. Packed tables carry only letters, so a column inserted in the middle shifts those
    // behind it, and the tables have to be packed again.
    EXPECT_EQ(columns.back().letter, std::string(1, static_cast<char>('A' + columns.size() - 1))) << t.name;
    // Comparing addresses shows that Find returns the catalogue's own entry and that no earlier
    // table has the same name.
    EXPECT_EQ(EntityTables::Find(t.name), &t);
  }
  EXPECT_EQ(EntityTables::Find("ShopPackage")->columns().back().name, "DisableWithOther");
  EXPECT_EQ(EntityTables::Find("ShopPackage")->columns().back().letter, "W");
}

}  // namespace
