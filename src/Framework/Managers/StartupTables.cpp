#include "Framework/Managers/StartupTables.h"

#include <exception>
#include <set>

#include "Entities/EntityTables.h"
#include "Framework/Excel/EntityUtils.h"

namespace {

// The row's key as one text; null when a key column is absent.
std::optional<std::string> KeyOf(const EntityColumns::Json& row, const std::vector<std::string>& keyColumns) {
  std::string key;
  for (const auto& column : keyColumns) {
    auto found = row.find(column);
    if (found == row.end()) return std::nullopt;
    key += found->dump() + "|";
  }
  return key;
}

std::optional<std::string> ProblemOf(const EntityTableInfo& table) {
  EntityColumns::Json readable;
  try {
    readable = table.readableFromPacked(EntityUtils::LoadPlainText(table.name));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (!readable.is_object() || !readable.contains("Data")) return std::string("the resource holds no table");
  std::set<std::string> seen;
  for (const auto& row : readable["Data"]) {
    auto key = KeyOf(row, table.keyColumns);
    if (!key) return std::string("a row has no ") + table.keyColumns.front();
    if (!seen.insert(*key).second) {
      std::string what = key->substr(0, key->size() - 1);
      for (char& c : what) {
        if (c == '|') c = ',';
      }
      return "two rows with the " + (table.keyColumns.size() == 1 ? table.keyColumns.front() : std::string("key")) +
             " " + what;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> StartupTables::FirstProblem() {
  for (const auto& table : EntityTables::All()) {
    if (auto problem = ProblemOf(table)) return "table " + table.name + " cannot be used: " + *problem;
  }
  return std::nullopt;
}
