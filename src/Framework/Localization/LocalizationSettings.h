#pragma once
// The languages of the build, read from the "localization/settings" resource (a JSON document
// with the fields below). Load reports why a document is unusable and gives nothing then, so
// the game runs without languages instead of with half of a list.
#include <optional>
#include <string>
#include <vector>

#include "Framework/Localization/LocalizedLanguage.h"

struct LocalizationSettings {
  // The resource the game reads when the scene assigns no settings.
  static inline const std::string ResourcePath = "localization/settings";

  bool useLocalization = true;
  std::vector<LocalizedLanguage> localizedLanguages;
  int defaultLangauge = 0;  // index among the enabled languages
  bool localizeToSystemDetectedLanguage = false;

  static std::optional<LocalizationSettings> Load(const std::string& resourcePath = ResourcePath);
  static std::optional<LocalizationSettings> Parse(const std::string& jsonText);
};
