/*
 * Runs the start-up check on a copy of the game's packed content and pins the line it gives for
 * each way that content is broken. The fixture copies the real tables and language files into the
 * case's folder, and its helpers decode a table to JSON, change its rows and write it back. A
 * BrokenStart pairs one such change with a fragment of the expected line; the parameterized case
 * makes the change, asks FirstProblem and looks for the fragment. Two further cases follow the
 * tables from Check through HandOver to an EntityManager.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "Framework/Excel/EntityUtils.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/StartupTables.h"
#include "../Excel/TableTestSupport.h"
#include "nlohmann/json.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The game's own packed tables and language files, copied into a folder of the case's, so one
// can be broken.
class StartupTablesTest : public TableFolderTest {
 protected:
  void SetUp() override {
    // Must be taken before the base set-up, which moves the content root to the case's own folder.
    realRoot_ = Engine::Resources::ContentRoot();
    // Before the set-up, PackedPath gives the path inside the content folder.
    const fs::path tables = realRoot_ / PackedPath("Loot").parent_path().filename();
    // From here on PackedPath and Root lead into the case's folder, so the expression that named
    // the source folder above now names the destination.
    TableFolderTest::SetUp();
    fs::copy(tables, PackedPath("Loot").parent_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(realRoot_ / "localization", Root() / "localization", fs::copy_options::recursive);
  }
  void TearDown() override {
    // Handed-over tables outlive the StartupTables that read them, so any that no manager took
    // would otherwise be served to the next case.
    EntityManager::DropHandedOver();
    TableFolderTest::TearDown();
  }


  fs::path realRoot_;

 public:
  // Public from here on, because the breakIt functions stand outside the class and reach the
  // content only through the test reference. The root is looked up on each call, so it follows
  // SetContentRoot.
  fs::path Root() const { return Engine::Resources::ContentRoot(); }
  // The packed bytes as they lie on disk, not decoded. A file that cannot be opened gives an empty
  // string.
  std::string Resource(const std::string& table) const {
    std::ifstream in(PackedPath(table), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Parsed as ordered JSON, so a table that is changed and written back keeps the order of its
  // columns.
  Json Plain(const std::string& table) const { return Json::parse(EntityUtils::LoadPlainText(table)); }
  // The table with its rows kept only where keep(row) holds.
  template <class Keep>
  void KeepRows(const std::string& table, Keep keep) const {
    Json plain = Plain(table);
    Json rows = Json::array();
    for (const auto& row : plain["Data"]) {
      if (keep(row)) rows.push_back(row);
    }
    // Only the rows are replaced; whatever else the table holds stays. A keep that is always false
    // therefore leaves a table that loads but is empty, which is a different fault from a missing
    // file.
    plain["Data"] = rows;
    WritePlain(table, plain.dump());
  }
  void WriteFile(const std::string& relative, const std::string& text) const {
    // Written as plain text in place of the old content. The stream is a temporary, so the file is
    // closed at the end of this statement, before the check reads it. The folder must exist
    // already, since a stream creates none.
    std::ofstream(Root() / relative, std::ios::binary | std::ios::trunc) << text;
  }
  using TableFolderTest::PackedPath;
  using TableFolderTest::WritePlain;
  using TableFolderTest::WriteResource;
};

struct BrokenStart {
  const char* what;
  const char* fragment;  // of the one line: what it names and why
  // A plain function pointer, so the lambdas given here cannot capture and work only on the
  // fixture passed in.
  void (*breakIt)(StartupTablesTest& test);
};
// GoogleTest finds this by argument type and shows the text for a failing case; without it, it
// would print the struct's raw bytes.
void PrintTo(const BrokenStart& c, std::ostream* os) { *os << c.what; }

class StartupTablesRefuse : public StartupTablesTest, public ::testing::WithParamInterface<BrokenStart> {};

// GoogleTest accepts only letters, digits and underscores in a case name, so "not JSON" becomes
// "not_JSON". Two texts of one suite must still differ after the replacement, as names may not
// repeat.
std::string CaseName(const ::testing::TestParamInfo<BrokenStart>& info) {
  std::string name = info.param.what;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Column A holds the row's id.
bool IsStarterGift(const Json& row) { return row["A"] == 1024; }

}  // namespace

// The baseline for the refusals: a line given for a changed copy can be put down to the change
// only if the unchanged content has no problem.
TEST_F(StartupTablesTest, TheGamesOwnContentIsSound) { EXPECT_EQ(StartupTables::FirstProblem(), std::nullopt); }

TEST_F(StartupTablesTest, TheCheckedTablesAreTheOnesTheManagerServesWithoutReadingThemAgain) {
  StartupTables content;
  ASSERT_EQ(content.Check(), std::nullopt);
  content.HandOver();
  // Gone from the folder: a table the manager served now was read by the check.
  fs::remove(PackedPath("Loot"));
  fs::remove(PackedPath("Hero"));
  EntityManager manager;
  const LootEntities* loot = manager.GetTable<LootEntities>();
  ASSERT_NE(loot, nullptr);
  EXPECT_NE(loot->FindById(1024), nullptr);
  // Asking again returns the same table, so handing over once does not mean that the manager can
  // serve it only once.
  EXPECT_EQ(manager.GetTable<LootEntities>(), loot);
  EXPECT_NE(manager.GetTable<HeroEntities>(), nullptr);
  EXPECT_TRUE(exceptions.empty());
  // Each handed-over table is taken once: a later manager loads afresh (and here finds none).
  EntityManager later;
  // The first manager took Loot and its file is gone, so nothing is left to serve. The Item file
  // is still there, which shows that this manager does load what it finds.
  EXPECT_EQ(later.GetTable<LootEntities>(), nullptr);
  EXPECT_NE(later.GetTable<ItemEntities>(), nullptr);
}

TEST_F(StartupTablesTest, AFailedCheckHandsNothingOver) {
  // Hero is emptied while Loot stays sound. With the Loot file removed after the hand-over, the
  // null below proves that even the good tables of a failed check are held back.
  KeepRows("Hero", [](const Json&) { return false; });
  StartupTables content;
  ASSERT_TRUE(content.Check());
  content.HandOver();
  fs::remove(PackedPath("Loot"));
  EntityManager manager;
  EXPECT_EQ(manager.GetTable<LootEntities>(), nullptr);
}

TEST_P(StartupTablesRefuse, OneLineNamesWhatIsWrong) {
  const BrokenStart& c = GetParam();
  // The change comes before FirstProblem, which then reads the folder as the case left it.
  c.breakIt(*this);
  const auto problem = StartupTables::FirstProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(c.fragment), std::string::npos) << *problem;
  EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
}

// Tables that do not load, or hold a key twice.
INSTANTIATE_TEST_SUITE_P(
    UnusableTables, StartupTablesRefuse,
    ::testing::Values(
        BrokenStart{"truncated", "table Loot cannot be used: table resource 'tables/Loot' does not decipher",
                    [](StartupTablesTest& t) {
                      // Half of the packed text still makes a file but no longer deciphers, so
                      // this fails one step earlier than the cases that go through WritePlain and
                      // spoil only the decoded text.
                      const std::string text = t.Resource("Loot");
                      t.WriteResource("Loot", text.substr(0, text.size() / 2));
                    }},
        BrokenStart{"missing", "table Item cannot be used: table resource 'tables/Item' not found",
                    [](StartupTablesTest& t) { fs::remove(t.PackedPath("Item")); }},
        BrokenStart{"not JSON", "table Loot cannot be used: [json.exception.parse_error",
                    [](StartupTablesTest& t) { t.WritePlain("Loot", "{\"Data\":[{\"A\":1024,"); }},
        BrokenStart{"the literal null", "table Item cannot be used: the resource holds no table",
                    [](StartupTablesTest& t) { t.WritePlain("Item", "null"); }},
        BrokenStart{"a value that does not fit its column", "table Hero cannot be used: table Hero, row 0",
                    [](StartupTablesTest& t) { t.WritePlain("Hero", R"({"Data":[{"A":"one"}]})"); }},
        BrokenStart{"a repeated id", "table Item cannot be used: two rows with the Id 203",
                    [](StartupTablesTest& t) {
                      auto plain = t.Plain("Item");
                      for (const auto& row : plain["Data"]) {
                        if (row["A"] == 203) {
                          // The row is copied out before the append, and the loop is left right
                          // after it, because push_back can move the array that the loop is
                          // walking through.
                          auto copy = row;
                          plain["Data"].push_back(copy);
                          break;
                        }
                      }
                      t.WritePlain("Item", plain.dump());
                    }},
        BrokenStart{"a repeated key of two columns", "table HeroLevel cannot be used: two rows with the key 1,1",
                    [](StartupTablesTest& t) {
                      auto plain = t.Plain("HeroLevel");
                      for (const auto& row : plain["Data"]) {
                        // The key is columns A and B together. Either value may recur in other
                        // rows; only a second row with the pair 1,1 is refused.
                        if (row["A"] == 1 && row["B"] == 1) {
                          auto copy = row;
                          plain["Data"].push_back(copy);
                          break;
                        }
                      }
                      t.WritePlain("HeroLevel", plain.dump());
                    }}),
    CaseName);

// Tables that load but lack what a new player is set up from, or the first chapter.
INSTANTIATE_TEST_SUITE_P(
    MissingStartRows, StartupTablesRefuse,
    ::testing::Values(
        BrokenStart{"no loot rows", "table Loot has no row 1024, the new player's starter gift",
                    [](StartupTablesTest& t) { t.KeepRows("Loot", [](const Json&) { return false; }); }},
        BrokenStart{"no starter gift", "table Loot has no row 1024",
                    [](StartupTablesTest& t) { t.KeepRows("Loot", [](const Json& row) { return !IsStarterGift(row); }); }},
        BrokenStart{"no item rows", "table Item has no row 1, an item of the starter gift (loot 1024)",
                    [](StartupTablesTest& t) { t.KeepRows("Item", [](const Json&) { return false; }); }},
        BrokenStart{"a gift item without its row", "table Item has no row 110, an item of the starter gift",
                    [](StartupTablesTest& t) { t.KeepRows("Item", [](const Json& row) { return row["A"] != 110; }); }},
        BrokenStart{"no first chapter", "table RpgChapter has no row 1, the first chapter",
                    [](StartupTablesTest& t) { t.KeepRows("RpgChapter", [](const Json& row) { return row["A"] != 1; }); }},
        BrokenStart{"a first chapter without waves", "the first chapter (1) has no waves",
                    [](StartupTablesTest& t) {
                      auto plain = t.Plain("RpgChapter");
                      for (auto& row : plain["Data"]) {
                        // The chapter row itself stays, so the check finds the chapter and has to
                        // look into its wave list to see the fault.
                        if (row["A"] == 1) row["F"] = Json::array();
                      }
                      t.WritePlain("RpgChapter", plain.dump());
                    }},
        BrokenStart{"no wave rows", "table RpgChapterWave has no row ",
                    [](StartupTablesTest& t) { t.KeepRows("RpgChapterWave", [](const Json&) { return false; }); }},
        BrokenStart{"no hero rows", "table Hero has no rows",
                    [](StartupTablesTest& t) { t.KeepRows("Hero", [](const Json&) { return false; }); }},
        BrokenStart{"the first hero without its first level", "table HeroLevel has no row for hero 1 at level 1",
                    [](StartupTablesTest& t) {
                      // Drops just the row where both columns are 1. Other levels of hero 1 and
                      // level 1 of other heroes remain, so a search by one column alone would miss
                      // the gap.
                      t.KeepRows("HeroLevel", [](const Json& row) { return !(row["A"] == 1 && row["B"] == 1); });
                    }}),
    CaseName);

// The language files, the build settings and the content folder itself.
INSTANTIATE_TEST_SUITE_P(
    MissingFiles, StartupTablesRefuse,
    ::testing::Values(
        BrokenStart{"a missing language file", "the language file localization/de.xml (de) is missing",
                    [](StartupTablesTest& t) { fs::remove(t.Root() / "localization/de.xml"); }},
        BrokenStart{"a broken language file", "the language file localization/en.xml (en) cannot be used: the XML",
                    [](StartupTablesTest& t) { t.WriteFile("localization/en.xml", "<texts><text tag=\"a\""); }},
        BrokenStart{"a language file with a tag twice", "localization/fr.xml (fr) cannot be used: the tag 'x' occurs twice",
                    [](StartupTablesTest& t) {
                      // This is well-formed XML, so the parser accepts it and the repeated tag has
                      // to be noticed among the texts read.
                      t.WriteFile("localization/fr.xml",
                                  "<texts><text tag=\"x\" value=\"1\"/><text tag=\"x\" value=\"2\"/></texts>");
                    }},
        BrokenStart{"broken language settings", "the language settings localization/settings.json cannot be used",
                    [](StartupTablesTest& t) { t.WriteFile("localization/settings.json", "{\"localizedLanguages\": ["); }},
        BrokenStart{"missing language settings", "the language settings localization/settings.json cannot be used: missing",
                    [](StartupTablesTest& t) { fs::remove(t.Root() / "localization/settings.json"); }},
        BrokenStart{"no language offered", "the language settings localization/settings.json offer no language",
                    [](StartupTablesTest& t) {
                      // The list is not empty, but its one language is disabled, and that counts
                      // as offering none.
                      t.WriteFile("localization/settings.json",
                                  R"({"localizedLanguages": [{"languageName": "English", "isLanguageEnabled": false,
                                       "languageCode": "en", "localizedTextFile": "localization/en.xml"}]})");
                    }},
        BrokenStart{"missing build settings", "the build settings file settings.json is missing",
                    [](StartupTablesTest&) { BuildSettings::Reset(); }},
        BrokenStart{"broken build settings", "the build settings file settings.json is invalid: ",
                    [](StartupTablesTest& t) {
                      // Settings loaded earlier stay in use until they are reset, so the file
                      // written next would not be looked at otherwise. The case above needs the
                      // reset alone, as the set-up copies no settings.json into the folder.
                      BuildSettings::Reset();
                      t.WriteFile("settings.json", "{\"cipher\": {}}");
                    }},
        BrokenStart{"a content folder that does not exist", "does not exist",
                    [](StartupTablesTest& t) { Engine::Resources::SetContentRoot((t.Root() / "none").string()); }},
        BrokenStart{"a content folder that is a file", "is not a folder",
                    [](StartupTablesTest& t) {
                      // Written while the root is still the case's folder; after the next
                      // statement Root() names this file itself.
                      t.WriteFile("file", "x");
                      Engine::Resources::SetContentRoot((t.Root() / "file").string());
                    }}),
    CaseName);

TEST_F(StartupTablesTest, LanguagesTurnedOffNeedNoTextFile) {
  // With localization off, both the empty language list and the missing English file are accepted,
  // though a list that offers no language is refused while localization is on.
  WriteFile("localization/settings.json", R"({"useLocalization": false, "localizedLanguages": []})");
  fs::remove(Root() / "localization/en.xml");
  EXPECT_EQ(StartupTables::FirstProblem(), std::nullopt);
}
