#pragma once
// The asset manifests: <root>/<kind>/<file>.json, each one JSON array of names or ids (an id is
// kept as its decimal text). One reader for the maker, which makes what they name, and the
// checker, which proves it was made. A file that does not read or an entry that is neither a
// name nor an id is an error naming the file; the file's other entries still count. A missing
// root or kind folder holds no names.
//
//   const Manifests manifests = Manifests::Read(source / "manifests");
//   for (const auto& e : manifests.errors) ...;
//   for (const auto& name : manifests.Names("sounds")) ...;
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Maker {

struct Manifests {
  // The names of each file (by its stem), by kind.
  std::map<std::string, std::map<std::string, std::set<std::string>>> files;
  std::vector<std::string> errors;

  // Every name of one kind: the union of its files. An unknown kind has none.
  std::set<std::string> Names(const std::string& kind) const {
    std::set<std::string> names;
    if (const auto it = files.find(kind); it != files.end())
      for (const auto& [file, some] : it->second) names.insert(some.begin(), some.end());
    return names;
  }

  // The file <kind>/<file>.json read (perhaps with errors, perhaps empty).
  bool Has(const std::string& kind, const std::string& file) const {
    const auto it = files.find(kind);
    return it != files.end() && it->second.count(file) != 0;
  }

  // The names of the one file <kind>/<file>.json; none when there is no such file.
  std::set<std::string> Names(const std::string& kind, const std::string& file) const {
    if (!Has(kind, file)) return {};
    return files.at(kind).at(file);
  }

  static Manifests Read(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Manifests manifests;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return manifests;
    for (const auto& kindDir : fs::directory_iterator(root, ec)) {
      if (!kindDir.is_directory()) continue;
      auto& kind = manifests.files[kindDir.path().filename().string()];
      for (const auto& file : fs::directory_iterator(kindDir.path(), ec)) {
        if (file.path().extension() != ".json") continue;
        ReadFile(file.path(), kind[file.path().stem().string()], manifests.errors);
      }
    }
    return manifests;
  }

 private:
  static void ReadFile(const std::filesystem::path& path, std::set<std::string>& names,
                       std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      errors.push_back(path.string() + ": cannot be read");
      return;
    }
    nlohmann::json entries;
    try {
      entries = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      errors.push_back(path.string() + ": not valid JSON: " + e.what());
      return;
    }
    if (!entries.is_array()) {
      errors.push_back(path.string() + ": a manifest is one JSON array of names or ids");
      return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      if (entry.is_string()) {
        names.insert(entry.get<std::string>());
      } else if (entry.is_number_integer()) {
        names.insert(std::to_string(entry.get<std::int64_t>()));
      } else {
        errors.push_back(path.string() + ": entry " + std::to_string(i) + " is neither a name nor an id");
      }
    }
  }
};

}  // namespace Maker
