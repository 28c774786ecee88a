/*
 * Reads the language settings from JSON and checks that the build's languages can be used. Load
 * and the one-argument Parse log what went wrong, while Read and the two-argument Parse hand the
 * reason back; both ways end in the same parsing. OfferedLanguages filters the list for the
 * manager and for FirstProblem.
 */
#include "Framework/Localization/LocalizationSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Localization/LocalizedTextTable.h"
#include "Framework/Utils/DebugUtils.h"

std::optional<LocalizationSettings> LocalizationSettings::Load(const std::string& resourcePath) {
  auto text = Engine::Resources::LoadText(resourcePath);
  if (!text) {
    DebugUtils::LogError("Localization: the settings resource '" + resourcePath + "' is missing");
    return std::nullopt;
  }
  return Parse(*text);
}

std::optional<LocalizationSettings> LocalizationSettings::Parse(const std::string& jsonText) {
  std::string error;
  auto settings = Parse(jsonText, error);
  if (!settings) DebugUtils::LogException("Localization: the settings do not read: " + error);
  return settings;
}

std::optional<LocalizationSettings> LocalizationSettings::Read(const std::string& resourcePath, std::string& error) {
  auto text = Engine::Resources::LoadText(resourcePath);
  if (!text) {
    error = "missing";
    return std::nullopt;
  }
  return Parse(*text, error);
}

// All or nothing: at throws on a missing key, value falls back on a missing key but throws on one
// of the wrong type, and a throw drops the whole document, including entries already read.
std::optional<LocalizationSettings> LocalizationSettings::Parse(const std::string& jsonText, std::string& error) {
  try {
    const auto doc = nlohmann::json::parse(jsonText);
    LocalizationSettings settings;
    settings.useLocalization = doc.value("useLocalization", true);
    // The key is matched letter by letter, so the document must spell it this way too.
    settings.defaultLangauge = doc.value("defaultLangauge", 0);
    settings.localizeToSystemDetectedLanguage = doc.value("localizeToSystemDetectedLanguage", false);
    for (const auto& entry : doc.at("localizedLanguages")) {
      LocalizedLanguage language;
      language.languageName = entry.at("languageName").get<std::string>();
      // An entry without this flag counts as disabled and is not offered.
      language.isLanguageEnabled = entry.value("isLanguageEnabled", false);
      language.langaugeDisplayName = entry.value("langaugeDisplayName", language.languageName);
      language.languageCode = entry.at("languageCode").get<std::string>();
      language.languageFlag = entry.value("languageFlag", std::string());
      language.localizedTextFile = entry.value("localizedTextFile", std::string());
      settings.localizedLanguages.push_back(std::move(language));
    }
    return settings;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

// The pointers lead into localizedLanguages and hold only while this object lives and the list is
// unchanged. Positions close up over skipped entries: with en enabled, de disabled and fr enabled,
// index 1 is fr.
std::vector<const LocalizedLanguage*> LocalizationSettings::OfferedLanguages() const {
  std::vector<const LocalizedLanguage*> offered;
  for (const auto& language : localizedLanguages) {
    if (language.isLanguageEnabled && language.languageCode != LocalizationManager::NeutralText &&
        !language.localizedTextFile.empty()) {
      offered.push_back(&language);
    }
  }
  return offered;
}

std::optional<std::string> LocalizationSettings::FirstProblem(const std::string& resourcePath) {
  std::string error;
  const auto settings = Read(resourcePath, error);
  if (!settings) return "the language settings " + resourcePath + ".json cannot be used: " + error;
  // A build that turns languages off needs no text file.
  if (!settings->useLocalization) return std::nullopt;
  const auto offered = settings->OfferedLanguages();
  if (offered.empty()) return "the language settings " + resourcePath + ".json offer no language";
  for (const LocalizedLanguage* language : offered) {
    const std::string& file = language->localizedTextFile;
    // Read straight from the resources, so a reader set with SetTextFileReader has no part in this
    // check.
    const auto text = Engine::Resources::LoadFile(file);
    if (!text) return "the language file " + file + " (" + language->languageCode + ") is missing";
    // A fresh table per language, used only to see whether the file parses and then dropped.
    LocalizedTextTable table;
    if (!table.Parse(*text, error)) {
      return "the language file " + file + " (" + language->languageCode + ") cannot be used: " + error;
    }
  }
  return std::nullopt;
}
