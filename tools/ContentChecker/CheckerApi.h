#pragma once
// The interface of the content checker's relation rules.
//
// A rule is a function over every packed table, loaded with the game's own loader, and the
// merged asset manifests. It adds one error per broken relation; any error fails the build.
//
//   #include "CheckerApi.h"
//
//   CHECK_RULE(ChapterIdsInSequence) {
//     const auto& chapters = content.Table<RpgChapterEntities>();
//     std::int64_t expected = 1;
//     for (const auto& row : chapters.Data) {
//       if (row.Id != expected) report.Error("RpgChapter", row.Id, "chapter ids must run 1, 2, ...");
//       ++expected;
//     }
//   }
//
// Rules live in tools/ContentChecker/Rules*.cpp; every such file is compiled into the checker
// (and into its tests, which run the rules over altered copies of the data set).
// Rules run in an unspecified order and must not depend on each other.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "Entities/EntityTables.h"
#include "Framework/Localization/LocalizedTextTable.h"
#include "Framework/Managers/EntityManager.h"

// Collects the errors of all rules.
class Report {
 public:
  // An error about one row, named by its table and Id.
  void Error(const std::string& table, std::int64_t id, const std::string& message);
  // An error about a table as a whole (a missing row, a wrong row count...).
  void Error(const std::string& table, const std::string& message);

  std::size_t ErrorCount() const { return errors_.size(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  // The rule that is running, put in front of its messages.
  void SetRule(const std::string& rule) { rule_ = rule; }

 private:
  std::string rule_;
  std::vector<std::string> errors_;
};

// Every packed table and every asset manifest of the build.
class ContentSet {
 public:
  // The table as the game loads it; a table that failed to load reads as empty (the failure
  // itself is reported by the checker before any rule runs).
  template <class T>
  const T& Table() const {
    return manager_.TableOrEmpty<T>();
  }

  // Every name of one kind of asset ("skeletons", "backgrounds", "sprites", "sounds", "tags"): the union of
  // the JSON arrays in content/manifests/<kind>/*.json. Ids are kept as their decimal text.
  // An unknown kind gives an empty set.
  const std::set<std::string>& Manifest(const std::string& kind) const;
  bool InManifest(const std::string& kind, const std::string& name) const;
  bool InManifest(const std::string& kind, std::int64_t id) const;

  // Whether the made assets (atlases, skeletons, sounds, backgrounds) under the content root are
  // checked against the manifests too; off for a set of tables alone.
  bool CheckAssets() const { return checkAssets_; }
  void SetCheckAssets(bool on) { checkAssets_ = on; }
  // The texts of every enabled language that read, by language code.
  const std::map<std::string, LocalizedTextTable>& Languages() const { return languages_; }

  // Used while loading (LoadContent).
  void AddLanguage(const std::string& code, LocalizedTextTable table) { languages_[code] = std::move(table); }
  void AddManifestEntry(const std::string& kind, const std::string& name) { manifests_[kind].insert(name); }
  EntityManager& Manager() { return manager_; }

 private:
  mutable EntityManager manager_;
  std::map<std::string, std::set<std::string>> manifests_;
  bool checkAssets_ = false;
  std::map<std::string, LocalizedTextTable> languages_;
};

using CheckRuleFunction = void (*)(const ContentSet& content, Report& report);

struct CheckRuleEntry {
  const char* name;
  CheckRuleFunction function;
};

// The rules registered by CHECK_RULE, in registration order.
std::vector<CheckRuleEntry>& CheckRules();

struct CheckRuleRegistrar {
  CheckRuleRegistrar(const char* name, CheckRuleFunction function) { CheckRules().push_back({name, function}); }
};

// What loading the content found before any rule runs.
struct ContentLoadResult {
  // a table that does not load, a manifest that does not read, a language file that does not
  // parse (malformed, a tag twice) or is missing
  std::vector<std::string> errors;
  int missingTables = 0;            // tables not packed yet (only with allowMissing)
};

// Fills a ContentSet: every table of the catalogue from the packed tables in contentDir, and the
// manifests of manifestDir/<kind>/*.json (none when manifestDir is empty) and the language files
// of every enabled language named by contentDir/localization/settings.json. The tables are read
// through the game's resources, so Engine::Resources must point at contentDir and the build
// settings must be loaded. With allowMissing a table that was not packed is counted, not an error.
ContentLoadResult LoadContent(ContentSet& content, const std::string& contentDir, const std::string& manifestDir,
                              bool allowMissing);

// Runs every registered rule; a rule that throws is one error of its own, the others still run.
void RunAllRules(const ContentSet& content, Report& report);

#define CHECK_RULE(name)                                                                         \
  static void CheckRule_##name([[maybe_unused]] const ContentSet& content,                       \
                               [[maybe_unused]] Report& report);                                 \
  static const CheckRuleRegistrar checkRuleRegistrar_##name(#name, &CheckRule_##name);           \
  static void CheckRule_##name([[maybe_unused]] const ContentSet& content, [[maybe_unused]] Report& report)
