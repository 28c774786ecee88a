#pragma once
// The languages of the build, read from the "localization/settings" resource (a JSON document
// with the fields below). Load reports why a document is unusable and gives nothing then, so
// the game runs without languages instead of with half of a list. FirstProblem is the start's
// check of the same files: the settings and every offered language's text file must read.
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
  // As Load and Parse, but silent: `error` says why when nothing is given.
  static std::optional<LocalizationSettings> Read(const std::string& resourcePath, std::string& error);
  static std::optional<LocalizationSettings> Parse(const std::string& jsonText, std::string& error);

  // The languages the game offers, in settings order: enabled, with a code and a text file.
  std::vector<const LocalizedLanguage*> OfferedLanguages() const;

  // The first fault of the build's languages as one line naming the file (settings that do not
  // read, none offered, a text file missing or broken); nullopt when the game has its texts.
  static std::optional<std::string> FirstProblem(const std::string& resourcePath = ResourcePath);
};
