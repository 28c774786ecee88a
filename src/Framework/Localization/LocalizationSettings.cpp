#include "Framework/Localization/LocalizationSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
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
  try {
    const auto doc = nlohmann::json::parse(jsonText);
    LocalizationSettings settings;
    settings.useLocalization = doc.value("useLocalization", true);
    settings.defaultLangauge = doc.value("defaultLangauge", 0);
    settings.localizeToSystemDetectedLanguage = doc.value("localizeToSystemDetectedLanguage", false);
    for (const auto& entry : doc.at("localizedLanguages")) {
      LocalizedLanguage language;
      language.languageName = entry.at("languageName").get<std::string>();
      language.isLanguageEnabled = entry.value("isLanguageEnabled", false);
      language.langaugeDisplayName = entry.value("langaugeDisplayName", language.languageName);
      language.languageCode = entry.at("languageCode").get<std::string>();
      language.languageFlag = entry.value("languageFlag", std::string());
      language.localizedTextFile = entry.value("localizedTextFile", std::string());
      settings.localizedLanguages.push_back(std::move(language));
    }
    return settings;
  } catch (const std::exception& e) {
    DebugUtils::LogException(std::string("Localization: the settings do not read: ") + e.what());
    return std::nullopt;
  }
}
