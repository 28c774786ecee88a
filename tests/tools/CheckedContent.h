#pragma once
// Runs the content checker over a copy of the real data set in which one table was altered:
// the table sources are read from the source tree, one is changed as JSON, all are packed with
// the game's own packing code into a fresh folder, loaded through a ContentSet with the real
// manifests, and every rule runs over them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CheckerApi.h"

using SourceJson = nlohmann::ordered_json;
// Changes the rows ("Data") of one table source.
using RowsEdit = std::function<void(SourceJson& rows)>;
// Changes files of the written content folder (the language files, say).
using FileEdit = std::function<void(const std::filesystem::path& folder)>;

// The first row whose Id is id; a case that names a row the data set lacks is itself broken.
SourceJson& RowOf(SourceJson& rows, std::int64_t id);
// Removes every row with that Id (at least one must exist).
void DropRow(SourceJson& rows, std::int64_t id);
// Removes every row that matches (at least one must).
void DropRows(SourceJson& rows, const std::function<bool(const SourceJson&)>& match);

// What one run of the checker found.
struct CheckOutcome {
  std::vector<std::string> loadErrors;  // tables that did not load, manifests or language files that did not read
  std::vector<std::string> errors;      // the rules' findings
  std::vector<std::string> logged;      // what the game's loader logged as errors

  bool Has(const std::string& text) const;
  std::string Listing() const;
};

class CheckedContentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Packs the data set with `edit` applied to `table` (none for an empty name), applies
  // `fileEdit` to the written folder, then loads and checks it.
  CheckOutcome Check(const std::string& table, const RowsEdit& edit, const FileEdit& fileEdit = nullptr);

  // The folder the packed tables of the last Check were written to.
  const std::filesystem::path& Folder() const { return folder_; }
  // Writes the data set, packed and unaltered, into Folder().
  void WriteRealTables();

  static std::filesystem::path SourceContentDir();

 private:
  // Every table's source text and its packed resource, read and packed once per process.
  struct PackedSet {
    std::map<std::string, std::string> sources;
    std::map<std::string, std::string> packed;
    std::string failure;
  };
  static const PackedSet& RealTables();

  std::string originalRoot_;
  std::filesystem::path folder_;
  std::vector<std::string> logged_;
};
