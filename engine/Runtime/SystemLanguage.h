#pragma once
// The device's language as the engine names it ("English", "German"...). On the desktop it comes
// from the locale environment (LC_ALL, then LC_MESSAGES, then LANG: "de_DE.UTF-8" is German);
// an unset or unknown locale is "Unknown". Tests set a name of their own with SetOverride and
// clear it with an empty name. Main thread only.
#include <string>

namespace Engine {

class SystemLanguage {
 public:
  static std::string Name();
  // The English name of an ISO 639-1 code such as "de" or "pt_BR"; "Unknown" for others.
  static std::string NameOfCode(const std::string& code);
  static void SetOverride(std::string name);

  static inline const std::string Unknown = "Unknown";
};

}  // namespace Engine
