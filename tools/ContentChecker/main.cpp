// Checks the relations between the packed tables (read with the game's own loader) and the
// asset manifests; every broken relation is printed and fails the build.
//
//   ContentChecker --content <build content dir> --manifests <content/manifests>
//                  [--allow-missing]
//
// With --allow-missing (while the data set is being written) a table that was not packed is
// noted, and if any is missing the rules' findings are printed as warnings only.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "CheckerApi.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

namespace fs = std::filesystem;

namespace {

// Reads every content/manifests/<kind>/*.json: each is one JSON array of names or ids.
void LoadManifests(const fs::path& root, ContentSet& content, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  for (const auto& kindDir : fs::directory_iterator(root, ec)) {
    if (!kindDir.is_directory()) continue;
    const std::string kind = kindDir.path().filename().string();
    for (const auto& file : fs::directory_iterator(kindDir.path(), ec)) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path(), std::ios::binary);
      nlohmann::json names;
      try {
        names = nlohmann::json::parse(in);
      } catch (const std::exception& e) {
        errors.push_back(file.path().string() + ": not valid JSON: " + e.what());
        continue;
      }
      if (!names.is_array()) {
        errors.push_back(file.path().string() + ": a manifest is one JSON array of names or ids");
        continue;
      }
      for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& entry = names[i];
        if (entry.is_string()) {
          content.AddManifestEntry(kind, entry.get<std::string>());
        } else if (entry.is_number_integer()) {
          content.AddManifestEntry(kind, std::to_string(entry.get<std::int64_t>()));
        } else {
          errors.push_back(file.path().string() + ": entry " + std::to_string(i) + " is neither a name nor an id");
        }
      }
    }
  }
}

template <class T>
void LoadTable(ContentSet& content, const fs::path& contentDir, bool allowMissing, std::vector<std::string>& errors,
               int& missing) {
  const fs::path packed = contentDir / (BuildSettings::TablePath(T::Name) + ".txt");
  if (allowMissing && !fs::exists(packed)) {
    std::cout << "ContentChecker: table " << T::Name << " is not packed yet\n";
    ++missing;
    return;
  }
  if (!content.Manager().GetTable<T>()) errors.push_back(std::string("table ") + T::Name + " does not load");
}

}  // namespace

int main(int argc, char** argv) {
  std::string contentDir, manifestDir;
  bool allowMissing = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--allow-missing") {
      allowMissing = true;
    } else if (arg == "--content" && i + 1 < argc) {
      contentDir = argv[++i];
    } else if (arg == "--manifests" && i + 1 < argc) {
      manifestDir = argv[++i];
    } else {
      std::cerr << "usage: ContentChecker --content <dir> --manifests <dir> [--allow-missing]\n";
      return 2;
    }
  }
  if (contentDir.empty()) {
    std::cerr << "usage: ContentChecker --content <dir> --manifests <dir> [--allow-missing]\n";
    return 2;
  }

  // The loader logs why a table fails; show it.
  DebugUtils::SetSink([](DebugUtils::Level level, const std::string& message) {
    std::cerr << DebugUtils::LevelName(level) << ": " << message << "\n";
  });
  Engine::Resources::SetContentRoot(contentDir);
  if (!BuildSettings::LoadFromFile((fs::path(contentDir) / "settings.json").string())) {
    std::cerr << "ContentChecker: the build settings in " << contentDir << " do not load\n";
    return 1;
  }

  ContentSet content;
  std::vector<std::string> errors;
  int missing = 0;
#define CHECKER_LOAD_TABLE(Table) LoadTable<Table##Entities>(content, contentDir, allowMissing, errors, missing);
  ENTITY_TABLE_LIST(CHECKER_LOAD_TABLE)
#undef CHECKER_LOAD_TABLE
  if (!manifestDir.empty()) LoadManifests(manifestDir, content, errors);

  Report report;
  for (const auto& rule : CheckRules()) {
    report.SetRule(rule.name);
    try {
      rule.function(content, report);
    } catch (const std::exception& e) {
      report.Error("(rule)", std::string("the rule failed: ") + e.what());
    }
  }

  for (const auto& e : errors) std::cerr << "error: " << e << "\n";
  const bool lenient = allowMissing && missing > 0;
  for (const auto& e : report.Errors()) std::cerr << (lenient ? "warning: " : "error: ") << e << "\n";
  const std::size_t failures = errors.size() + (lenient ? 0 : report.ErrorCount());
  std::cout << "ContentChecker: " << CheckRules().size() << " rule(s), " << report.ErrorCount() << " finding(s)"
            << (lenient ? " (warnings while " + std::to_string(missing) + " table(s) are missing)" : "") << "\n";
  return failures == 0 ? 0 : 1;
}
