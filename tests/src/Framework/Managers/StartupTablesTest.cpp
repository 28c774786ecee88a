#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "Framework/Excel/EntityUtils.h"
#include "Framework/Managers/StartupTables.h"
#include "../Excel/TableTestSupport.h"
#include "nlohmann/json.hpp"

namespace {

namespace fs = std::filesystem;

// The game's own packed tables, copied into a folder of the case's, so one can be broken.
class StartupTablesTest : public TableFolderTest {
 protected:
  void SetUp() override {
    const fs::path real = fs::path(Engine::Resources::ContentRoot()) / PackedPath("Loot").parent_path().filename();
    TableFolderTest::SetUp();
    fs::copy(real, PackedPath("Loot").parent_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  std::string Resource(const std::string& table) const {
    std::ifstream in(PackedPath(table), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  nlohmann::ordered_json Plain(const std::string& table) const {
    return nlohmann::ordered_json::parse(EntityUtils::LoadPlainText(table));
  }
};

class StartupTablesRefuse;

struct BrokenStart {
  const char* what;
  const char* table;
  const char* reason;  // a fragment of the one line
  void (*breakIt)(StartupTablesRefuse& test, const std::string& table);
};
void PrintTo(const BrokenStart& c, std::ostream* os) { *os << c.what; }

class StartupTablesRefuse : public StartupTablesTest, public ::testing::WithParamInterface<BrokenStart> {
 public:
  // The fixture's helpers for the cases' functions.
  using StartupTablesTest::Plain;
  using StartupTablesTest::Resource;
  using TableFolderTest::PackedPath;
  using TableFolderTest::WritePlain;
  using TableFolderTest::WriteResource;
};

}  // namespace

TEST_F(StartupTablesTest, TheGamesOwnTablesAreSound) { EXPECT_EQ(StartupTables::FirstProblem(), std::nullopt); }

TEST_P(StartupTablesRefuse, OneLineNamesTheTableAndWhy) {
  const BrokenStart& c = GetParam();
  c.breakIt(*this, c.table);
  const auto problem = StartupTables::FirstProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(std::string("table ") + c.table + " "), std::string::npos) << *problem;
  EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;
  EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTablesRefuse,
    ::testing::Values(
        BrokenStart{"truncated", "Loot", "does not decipher",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      const std::string text = r.Resource(table);
                      r.WriteResource(table, text.substr(0, text.size() / 2));
                    }},
        BrokenStart{"missing", "Item", "not found",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      fs::remove(r.PackedPath(table));
                    }},
        BrokenStart{"not JSON", "Loot", "parse error",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      r.WritePlain(table, "{\"Data\":[{\"A\":1024,");
                    }},
        BrokenStart{"the literal null", "Item", "holds no table",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      r.WritePlain(table, "null");
                    }},
        BrokenStart{"a repeated id", "Item", "two rows with the Id 203",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      auto plain = r.Plain(table);
                      for (const auto& row : plain["Data"]) {
                        if (row["A"] == 203) {
                          auto copy = row;
                          plain["Data"].push_back(copy);
                          break;
                        }
                      }
                      r.WritePlain(table, plain.dump());
                    }},
        BrokenStart{"a repeated key of two columns", "HeroLevel", "two rows with the key",
                    [](StartupTablesRefuse& r, const std::string& table) {
                      auto plain = r.Plain(table);
                      auto copy = plain["Data"][0];
                      plain["Data"].push_back(copy);
                      r.WritePlain(table, plain.dump());
                    }}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });
