/*
 * Runs one parameterized test per entry of EntityTables::All(): take the table's JSON source or
 * build one, pack it, write the packed text to the test folder, read it back through EntityManager
 * and compare cell by cell. The column specs drive the work twice, first to invent values and
 * later to choose how a cell is compared. The packed file has to be written before the manager
 * asks for the table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "../Framework/Excel/TableTestSupport.h"
#include "Entities/EntityTables.h"
#include "Framework/Managers/EntityManager.h"

// Every table, packed from its readable source and loaded with the game's own loader, holds
// exactly what the source says. The real sources are used where they exist; a table without
// one is checked with synthetic rows that give every column a value.
namespace {

using EntityColumns::Json;
namespace fs = std::filesystem;

// Loads one table through EntityManager and gives it back keyed by field names.
using Loader = std::function<Json(EntityManager&)>;

// The macro adds one entry per table in ENTITY_TABLE_LIST, keyed by the table's identifier as
// text. That text must equal EntityTableInfo::name, because the test looks it up with at(), which
// throws on an unknown key. A table that fails to load becomes JSON null.
const std::map<std::string, Loader>& Loaders() {
  static const std::map<std::string, Loader> loaders = [] {
    std::map<std::string, Loader> m;
#define ROUND_TRIP_LOADER(Table)                                       \
  m[#Table] = [](EntityManager& manager) {                             \
    const auto* table = manager.GetTable<Table##Entities>();           \
    return table ? table->ToJson(true) : Json(nullptr);                \
  };
    ENTITY_TABLE_LIST(ROUND_TRIP_LOADER)
#undef ROUND_TRIP_LOADER
    return m;
  }();
  return loaders;
}

// An empty result means there is no source: the content folder is not defined, or the file cannot
// be opened. The caller then switches to synthetic rows.
std::string SourceOf(const std::string& table) {
#ifdef CLAWRUN_SOURCE_CONTENT_DIR
  std::ifstream in(fs::path(CLAWRUN_SOURCE_CONTENT_DIR) / "tables" / (table + ".json"), std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
#endif
  return {};
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A sample value of a column's type, different for each row.
Json Sample(const std::string& type, int row, int column) {
  // The second element borrows the next row's number so the two differ: "array of 32-bit" at row
  // 1, column 3 gives [-103, -203].
  if (StartsWith(type, "array of ")) {
    std::string inner = type.substr(9);
    return Json::array({Sample(inner, row, column), Sample(inner, row + 1, column)});
  }
  const int n = row * 100 + column;
  // Five billion does not fit in 32 bits, so a loader that narrowed the value would be caught.
  if (StartsWith(type, "64-bit")) return Json(std::int64_t{5'000'000'000} + n);
  if (StartsWith(type, "32-bit")) return Json(-n);
  // A quarter is exact in binary, so the sample survives the trip through float.
  if (StartsWith(type, "float")) return Json(n + 0.25);
  if (StartsWith(type, "date")) return Json("2027-0" + std::to_string(row + 1) + "-15T10:30:00Z");
  return Json("text_" + std::to_string(n));
}

std::string SyntheticSource(const EntityTableInfo& table) {
  Json rows = Json::array();
  for (int r = 0; r < 2; ++r) {
    Json row = Json::object();
    const auto& columns = table.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Rows walk through the enum members and wrap around, so a one-member enum uses that member
      // in both rows.
      if (columns[c].enumNames) {
        // Every enum column of a source may use the member name.
        const auto& member = columns[c].enumNames->members[static_cast<std::size_t>(r) % columns[c].enumNames->members.size()];
        Json name(member.name);
        row[columns[c].name] = StartsWith(columns[c].typeName, "array of ") ? Json::array({name}) : name;
      } else {
        row[columns[c].name] = Sample(columns[c].typeName, r, static_cast<int>(c));
      }
    }
    // Replaces the sample with ids 1 and 2; a 32-bit Id in column 0 would otherwise get 0 and
    // -100.
    row["Id"] = r + 1;
    rows.push_back(row);
  }
  return Json{{"Data", rows}}.dump();
}

// What the game must have read for one source value of a column.
void ExpectSame(const Json& source, const Json& loaded, const EntityColumns::ColumnSpec& column,
                const std::string& where) {
  if (source.is_array()) {
    ASSERT_TRUE(loaded.is_array()) << where;
    ASSERT_EQ(source.size(), loaded.size()) << where;
    for (std::size_t i = 0; i < source.size(); ++i) {
      // Elements keep the column of the whole array, so typeName still begins with "array of "
      // here. That is why the float check below searches the name instead of testing its start.
      ExpectSame(source[i], loaded[i], column, where + "[" + std::to_string(i) + "]");
    }
  } else if (source.is_string() && column.enumNames) {
    // Enums load as numbers, so a member name is translated first. An enum written as a number in
    // the source falls through to the plain comparison.
    EXPECT_EQ(loaded, Json(*column.enumNames->ValueOf(source.get<std::string>()))) << where;
  } else if (source.is_string() && StartsWith(column.typeName, "date")) {
    auto expected = Engine::DateTime::ParseIso(source.get<std::string>());
    auto actual = Engine::DateTime::ParseIso(loaded.get<std::string>());
    ASSERT_TRUE(expected && actual) << where;
    // Compares instants, not text, since one instant can be written in several ways. The loaded
    // ticks are taken as they stand, so they must already be UTC.
    EXPECT_EQ(expected->ToUniversalTime().Ticks(), actual->Ticks()) << where;
  } else if (column.typeName.find("float") != std::string::npos) {
    // Source decimals are doubles: 0.1 differs from 0.1f widened again, so both sides are narrowed
    // first.
    EXPECT_EQ(static_cast<float>(source.get<double>()), static_cast<float>(loaded.get<double>())) << where;
  } else {
    EXPECT_EQ(source, loaded) << where;
  }
}

Json DefaultOf(const std::string& type) {
  if (StartsWith(type, "array of ")) return Json::array();
  if (StartsWith(type, "text")) return Json("");
  if (StartsWith(type, "date")) return Json(Engine::DateTime().ToIsoString());
  if (StartsWith(type, "float")) return Json(0.0);
  return Json(0);
}

class TableRoundTrip : public TableFolderTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TableRoundTrip, PackedSourceLoadsUnchanged) {
  const EntityTableInfo* table = EntityTables::Find(GetParam());
  ASSERT_NE(table, nullptr);
  std::string source = SourceOf(table->name);
  const bool synthetic = source.empty();
  if (synthetic) source = SyntheticSource(*table);

  auto packed = TablePacking::Pack(*table, source, table->name + ".json");
  ASSERT_TRUE(packed.Ok()) << packed.errors[0].ToString();
  WritePlain(table->name, packed.plainText);

  EntityManager manager;
  const Json loaded = Loaders().at(table->name)(manager);
  ASSERT_FALSE(loaded.is_null()) << (exceptions.empty() ? "" : exceptions[0]);
  EXPECT_EQ(loaded["Name"], table->name);

  const Json sourceRows = Json::parse(source)["Data"];
  const Json& rows = loaded["Data"];
  ASSERT_EQ(rows.size(), sourceRows.size());
  // With no rows the loop below would check nothing and pass. Synthetic sources hold two rows by
  // construction.
  if (!synthetic) {
    EXPECT_FALSE(rows.empty()) << "a shipped table has rows";
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const auto& column : table->columns()) {
      const std::string where = table->name + " row " + std::to_string(r + 1) + " " + column.name;
      auto it = sourceRows[r].find(column.name);
      // An absent key and an explicit null mean the same: the cell loads as its type's default.
      if (it == sourceRows[r].end() || it->is_null()) {
        EXPECT_EQ(rows[r][column.name], DefaultOf(column.typeName)) << where;
      } else {
        ExpectSame(*it, rows[r][column.name], column, where);
      }
    }
  }
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (const auto& t : EntityTables::All()) names.push_back(t.name);
  return names;
}

// The table name becomes the test name suffix, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AllTables, TableRoundTrip, ::testing::ValuesIn(TableNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
