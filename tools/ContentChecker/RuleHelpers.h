#pragma once
// Small helpers shared by the relation rules.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "CheckerApi.h"

namespace RuleHelpers {

template <class T>
std::set<std::int64_t> IdsOf(const T& table) {
  std::set<std::int64_t> ids;
  for (const auto& row : table.Data) ids.insert(row.Id);
  return ids;
}

// Every row by its Id (the first row of an Id wins; duplicates are the packer's to refuse).
template <class T>
std::map<std::int64_t, const typename T::Row*> RowsById(const T& table) {
  std::map<std::int64_t, const typename T::Row*> rows;
  for (const auto& row : table.Data) rows.emplace(row.Id, &row);
  return rows;
}

// A column naming an asset of a manifest kind must be filled and listed there.
inline void RequireInManifest(const ContentSet& content, Report& report, const std::string& kind,
                              const std::string& table, std::int64_t id, const std::string& column,
                              const std::string& name) {
  if (name.empty()) {
    report.Error(table, id, column + " is empty");
  } else if (!content.InManifest(kind, name)) {
    report.Error(table, id, column + " '" + name + "' is not in the " + kind + " manifest");
  }
}

inline void RequireTag(const ContentSet& content, Report& report, const std::string& table, std::int64_t id,
                       const std::string& column, const std::string& tag) {
  RequireInManifest(content, report, "tags", table, id, column, tag);
}

inline void RequireSprite(const ContentSet& content, Report& report, const std::string& table, std::int64_t id,
                          const std::string& column, const std::string& sprite) {
  RequireInManifest(content, report, "sprites", table, id, column, sprite);
}

}  // namespace RuleHelpers
