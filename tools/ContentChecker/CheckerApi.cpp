#include "CheckerApi.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Localization/LocalizationSettings.h"

namespace fs = std::filesystem;

void Report::Error(const std::string& table, std::int64_t id, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + " Id " + std::to_string(id) + ": " + message);
}

void Report::Error(const std::string& table, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + ": " + message);
}

const std::set<std::string>& ContentSet::Manifest(const std::string& kind) const {
  static const std::set<std::string> empty;
  auto it = manifests_.find(kind);
  return it == manifests_.end() ? empty : it->second;
}

bool ContentSet::InManifest(const std::string& kind, const std::string& name) const {
  return Manifest(kind).count(name) != 0;
}

bool ContentSet::InManifest(const std::string& kind, std::int64_t id) const {
  return InManifest(kind, std::to_string(id));
}

std::vector<CheckRuleEntry>& CheckRules() {
  static std::vector<CheckRuleEntry> rules;
  return rules;
}

namespace {

// Reads every <root>/<kind>/*.json: each is one JSON array of names or ids.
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

// Every enabled language must have a file that parses whole; the game would refuse it otherwise.
// Both are read as the localization manager reads them, through the game's resources.
void LoadLanguages(const fs::path& contentDir, ContentSet& content, std::vector<std::string>& errors) {
  const auto settings = LocalizationSettings::Load();
  if (!settings) {
    errors.push_back((contentDir / (LocalizationSettings::ResourcePath + ".json")).string() +
                     ": the language settings are missing or do not read");
    return;
  }
  for (const auto& language : settings->localizedLanguages) {
    if (!language.isLanguageEnabled) continue;
    if (language.localizedTextFile.empty()) {
      errors.push_back("language " + language.languageCode + " is enabled without a text file");
      continue;
    }
    const auto xml = Engine::Resources::LoadFile(language.localizedTextFile);
    LocalizedTextTable table;
    std::string error = "the file is missing";
    if (!xml || !table.Parse(*xml, error)) {
      errors.push_back((contentDir / language.localizedTextFile).string() + ": " + error);
      continue;
    }
    content.AddLanguage(language.languageCode, std::move(table));
  }
}

template <class T>
void LoadTable(ContentSet& content, const fs::path& contentDir, bool allowMissing, ContentLoadResult& result) {
  const fs::path packed = contentDir / (BuildSettings::TablePath(T::Name) + ".txt");
  if (allowMissing && !fs::exists(packed)) {
    std::cout << "ContentChecker: table " << T::Name << " is not packed yet\n";
    ++result.missingTables;
    return;
  }
  if (!content.Manager().GetTable<T>()) result.errors.push_back(std::string("table ") + T::Name + " does not load");
}

}  // namespace

ContentLoadResult LoadContent(ContentSet& content, const std::string& contentDir, const std::string& manifestDir,
                              bool allowMissing) {
  ContentLoadResult result;
#define CHECKER_LOAD_TABLE(Table) LoadTable<Table##Entities>(content, contentDir, allowMissing, result);
  ENTITY_TABLE_LIST(CHECKER_LOAD_TABLE)
#undef CHECKER_LOAD_TABLE
  if (!manifestDir.empty()) LoadManifests(manifestDir, content, result.errors);
  LoadLanguages(contentDir, content, result.errors);
  return result;
}

void RunAllRules(const ContentSet& content, Report& report) {
  for (const auto& rule : CheckRules()) {
    report.SetRule(rule.name);
    try {
      rule.function(content, report);
    } catch (const std::exception& e) {
      report.Error("(rule)", std::string("the rule failed: ") + e.what());
    }
  }
}
