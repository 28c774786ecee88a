#pragma once
// One language of the build as the settings list it. Only enabled languages with a code and a
// text file are offered; the code is what the player's choice stores.
#include <string>

struct LocalizedLanguage {
  std::string languageName;         // matched against the device language's name
  bool isLanguageEnabled = false;
  std::string langaugeDisplayName;  // shown in the language chooser
  std::string languageCode;
  std::string languageFlag;         // sprite name of the flag
  std::string localizedTextFile;    // resource path of the language's XML file ("localization/en.xml")
};
