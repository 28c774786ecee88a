/*
 * Loads game content for checking and runs the registered rules over it. LoadContent fills a
 * ContentSet with tables, manifest names and language texts and gathers load errors in its result;
 * RunAllRules then passes that set to each rule, which writes to a shared Report. Failures are
 * collected as text instead of ending the run, so one pass can show many problems.
 */
#include "CheckerApi.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "Assets/Resources.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Localization/LocalizationSettings.h"
#include "Manifests.h"

namespace fs = std::filesystem;

// With the rule "r", table "T" and id 7, the line reads "[r] T Id 7: message".
void Report::Error(const std::string& table, std::int64_t id, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + " Id " + std::to_string(id) + ": " + message);
}

void Report::Error(const std::string& table, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + ": " + message);
}

// An unknown kind gives a shared empty set, so callers can loop over the result without testing
// for it. The set is static because a reference is returned.
const std::set<std::string>& ContentSet::Manifest(const std::string& kind) const {
  static const std::set<std::string> empty;
  auto it = manifests_.find(kind);
  return it == manifests_.end() ? empty : it->second;
}

bool ContentSet::InManifest(const std::string& kind, const std::string& name) const {
  return Manifest(kind).count(name) != 0;
}

// Manifests hold ids as decimal text, so 101 is looked up as "101".
bool ContentSet::InManifest(const std::string& kind, std::int64_t id) const {
  return InManifest(kind, std::to_string(id));
}

// The list is created on the first call, so code that adds a rule during static initialization
// finds it already constructed.
std::vector<CheckRuleEntry>& CheckRules() {
  static std::vector<CheckRuleEntry> rules;
  return rules;
}

namespace {

// The maker's reader, so both tools see the same names.
void LoadManifests(const fs::path& root, ContentSet& content, std::vector<std::string>& errors) {
  const Maker::Manifests manifests = Maker::Manifests::Read(root);
  for (const auto& [kind, files] : manifests.files)
    for (const auto& [file, names] : files)
      for (const auto& name : names) content.AddManifestEntry(kind, name);
  // Names that could be read have been added by now even when other manifests failed; the errors
  // are passed on beside them.
  errors.insert(errors.end(), manifests.errors.begin(), manifests.errors.end());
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
    // This text stands when the file does not load, because the condition below then skips Parse.
    // When Parse fails, the same string carries its message.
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
  // A table not packed yet is counted and mentioned, not treated as an error. Without allowMissing
  // the outcome rests on GetTable, whose null result becomes an error.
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
// The list macro applies this to each table, pasting "Entities" onto its name to form the type, so
// a table added to the list is loaded here without further changes.
#define CHECKER_LOAD_TABLE(Table) LoadTable<Table##Entities>(content, contentDir, allowMissing, result);
  ENTITY_TABLE_LIST(CHECKER_LOAD_TABLE)
#undef CHECKER_LOAD_TABLE
  if (!manifestDir.empty()) LoadManifests(manifestDir, content, result.errors);
  LoadLanguages(contentDir, content, result.errors);
  return result;
}

void RunAllRules(const ContentSet& content, Report& report) {
  for (const auto& rule : CheckRules()) {
    // Set before the rule runs so that its errors, and the one for an exception, carry its name.
    // The catch lets the remaining rules run, and errors reported before the exception stay in the
    // report.
    report.SetRule(rule.name);
    try {
      rule.function(content, report);
    } catch (const std::exception& e) {
      report.Error("(rule)", std::string("the rule failed: ") + e.what());
    }
  }
}
