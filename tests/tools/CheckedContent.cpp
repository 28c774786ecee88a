/*
 * Runs the content rules against a private copy of the real data set with a chosen alteration, so
 * a test can see what a rule reports. RealTables packs the source tables once per process; SetUp
 * points the content root at a new temporary folder, and Check fills that folder, applies the
 * edits, loads it and gathers the findings in a CheckOutcome. The row helpers serve the edits and
 * throw when they find nothing, which Check turns into a test failure, so an edit that misses its
 * row cannot pass unnoticed.
 */
#include "CheckedContent.h"

#include <fstream>
#include <random>
#include <sstream>

#include "Assets/Resources.h"
#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Utils/DebugUtils.h"

namespace fs = std::filesystem;

namespace {

// False only when the file cannot be opened; an empty file succeeds with empty text. Binary mode
// keeps the bytes as they are.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// An output stream does not create folders, so missing parents are made first. An existing file is
// replaced, which lets Check write an altered table over the real one.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// INT64_MIN stands for a row whose Id is absent or not an integer, so it cannot serve as a real id
// in a lookup.
std::int64_t IdOf(const SourceJson& row) {
  auto it = row.find("Id");
  return it != row.end() && it->is_number_integer() ? it->get<std::int64_t>() : INT64_MIN;
}

}  // namespace

// Returns the first match as a reference into `rows`, for editing in place. It must not be used
// after DropRows or DropRow, which replace the whole array.
SourceJson& RowOf(SourceJson& rows, std::int64_t id) {
  for (auto& row : rows) {
    if (IdOf(row) == id) return row;
  }
  throw std::runtime_error("the data set has no row " + std::to_string(id));
}

// Keeps the order of the remaining rows: dropping 2 from 1, 2, 3 leaves 1, 3. The check for no
// match comes before the assignment, so `rows` is unchanged when it throws.
void DropRows(SourceJson& rows, const std::function<bool(const SourceJson&)>& match) {
  SourceJson kept = SourceJson::array();
  for (auto& row : rows) {
    if (!match(row)) kept.push_back(row);
  }
  if (kept.size() == rows.size()) throw std::runtime_error("no row matches");
  rows = std::move(kept);
}

// Removes all rows that share the id, not just the first, and replaces the general message with
// one that names the id.
void DropRow(SourceJson& rows, std::int64_t id) {
  try {
    DropRows(rows, [id](const SourceJson& row) { return IdOf(row) == id; });
  } catch (const std::runtime_error&) {
    throw std::runtime_error("the data set has no row " + std::to_string(id));
  }
}

// Searches the rule findings only; load errors and logged lines are not looked at.
bool CheckOutcome::Has(const std::string& text) const {
  for (const auto& e : errors) {
    if (e.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string CheckOutcome::Listing() const {
  std::string out;
  for (const auto& e : loadErrors) out += "  load: " + e + "\n";
  for (const auto& e : logged) out += "  logged: " + e + "\n";
  for (const auto& e : errors) out += "  " + e + "\n";
  // The placeholder keeps a failure message from ending in a blank when nothing was reported.
  return out.empty() ? "  (nothing)\n" : out;
}

fs::path CheckedContentTest::SourceContentDir() {
#ifdef CLAWRUN_SOURCE_CONTENT_DIR
  return fs::path(CLAWRUN_SOURCE_CONTENT_DIR);
#else
  return {};
#endif
}

// Built on first use and then shared by the cases of the process, so it must stay unaltered.
// Problems are collected in `failure` and do not stop the loop, so one run names every table that
// fails.
const CheckedContentTest::PackedSet& CheckedContentTest::RealTables() {
  static const PackedSet set = [] {
    PackedSet s;
    const fs::path dir = SourceContentDir() / "tables";
    for (const auto& table : EntityTables::All()) {
      std::string text;
      if (!ReadFile(dir / (table.name + ".json"), text)) {
        s.failure += (dir / (table.name + ".json")).string() + " cannot be read\n";
        continue;
      }
      auto result = TablePacking::Pack(table, text, table.name + ".json");
      for (const auto& e : result.errors) s.failure += e.ToString() + "\n";
      if (!result.Ok()) continue;
      auto cipher = TablePacking::Encipher(result.plainText);
      if (!cipher) {
        s.failure += table.name + ": enciphering failed\n";
        continue;
      }
      // Reached only when reading, packing and enciphering all succeeded, so a table is in both
      // maps or in neither. The text is moved last because Pack still needs it above.
      s.sources[table.name] = std::move(text);
      s.packed[table.name] = std::move(*cipher);
    }
    return s;
  }();
  return set;
}

void CheckedContentTest::SetUp() {
  ASSERT_FALSE(SourceContentDir().empty()) << "the test program was built without the content folder";
  // Saved before the assertions below can end the set-up, because TearDown runs after a fatal
  // failure here too and puts this root back.
  originalRoot_ = Engine::Resources::ContentRoot();
  BuildSettings::Reset();
  ASSERT_TRUE(BuildSettings::LoadFromFile((SourceContentDir() / "settings.json").string()));
  const auto& real = RealTables();
  ASSERT_TRUE(real.failure.empty()) << "the real data set does not pack:\n" << real.failure;

  // Unique per run: other builds of the same tree may run these tests at the same time.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    // Names of parameterised tests contain slashes, which would make subfolders. The cast is
    // needed because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  std::random_device random;
  folder_ = fs::temp_directory_path() / ("clawrun_checker_" + name + "_" + std::to_string(random()));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  Engine::Resources::SetContentRoot(folder_.string());
  // Keeps errors and exceptions for CheckOutcome::logged and drops milder levels.
  DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
    if (level == DebugUtils::Level::Error || level == DebugUtils::Level::Exception) logged_.push_back(text);
  });
}

void CheckedContentTest::TearDown() {
  // The sink captures this fixture, so it is removed before the fixture goes away.
  DebugUtils::SetSink(nullptr);
  Engine::Resources::SetContentRoot(originalRoot_);
  BuildSettings::Reset();
  std::error_code ec;
  // With the error code a folder that cannot be deleted does not throw out of the tear-down.
  fs::remove_all(folder_, ec);
}

// Check calls this first each time, and existing files are overwritten, so a table altered by an
// earlier Check in the same case is back to its real content.
void CheckedContentTest::WriteRealTables() {
  for (const auto& [table, text] : RealTables().packed) {
    WriteFile(folder_ / (BuildSettings::TablePath(table) + ".txt"), text);
  }
  // The language settings and files are read as they stand, so they are copied unaltered.
  fs::create_directories(folder_ / "localization");
  fs::copy(SourceContentDir() / "localization", folder_ / "localization",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // So are the layouts: the battle stage's catalogues answer for the tables' ids.
  fs::create_directories(folder_ / "layouts");
  fs::copy(SourceContentDir() / "layouts", folder_ / "layouts",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The order matters: real files first, then `fileEdit`, then the edit of `table`, whose result
// replaces anything `fileEdit` did to that table's file. With an empty table name `edit` is not
// called. An early return carries no findings, but the test has already been marked as failed.
CheckOutcome CheckedContentTest::Check(const std::string& table, const RowsEdit& edit, const FileEdit& fileEdit) {
  CheckOutcome outcome;
  WriteRealTables();
  if (fileEdit) fileEdit(folder_);
  if (!table.empty()) {
    const EntityTableInfo* info = EntityTables::Find(table);
    if (!info) {
      ADD_FAILURE() << "no table is named " << table;
      return outcome;
    }
    // Parsed anew from the readable source, so the edit never touches the shared copy in
    // RealTables.
    SourceJson source = SourceJson::parse(RealTables().sources.at(table));
    try {
      edit(source.at("Data"));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the edit of " << table << " does not apply: " << e.what();
      return outcome;
    }
    // The altered source must still be a valid source: the rules, not the packer, are under test.
    auto result = TablePacking::Pack(*info, source.dump(2), table + ".json");
    if (!result.Ok()) {
      std::string why;
      for (const auto& e : result.errors) why += e.ToString() + "\n";
      ADD_FAILURE() << "the altered " << table << " does not pack:\n" << why;
      return outcome;
    }
    auto cipher = TablePacking::Encipher(result.plainText);
    if (!cipher) {
      ADD_FAILURE() << "enciphering failed";
      return outcome;
    }
    WriteFile(folder_ / (BuildSettings::TablePath(table) + ".txt"), *cipher);
  }

  ContentSet content;
  const ContentLoadResult loaded =
      LoadContent(content, folder_.string(), (SourceContentDir() / "manifests").string(), false);
  outcome.loadErrors = loaded.errors;
  Report report;
  // The rules run even when loading reported errors; the two lists stay apart in the outcome.
  RunAllRules(content, report);
  outcome.errors = report.Errors();
  // logged_ is not cleared here, so a second Check in one case also lists the lines of the first.
  outcome.logged = logged_;
  return outcome;
}
