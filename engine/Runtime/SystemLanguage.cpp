/*
 * Turns a locale string into an English language name by looking up its leading letters in a fixed
 * table. A non-empty override wins over the environment, which is read again on each call, so no
 * detected name is cached.
 */
#include "Runtime/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

namespace Engine {

namespace {

std::string& Override() {
  static std::string name;
  return name;
}

}  // namespace

std::string SystemLanguage::NameOfCode(const std::string& code) {
  static const std::map<std::string, std::string> names = {
      {"ar", "Arabic"},   {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},  {"el", "Greek"},
      {"en", "English"},  {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},  {"he", "Hebrew"},
      {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
      {"nl", "Dutch"},    {"no", "Norwegian"},  {"nb", "Norwegian"},  {"pl", "Polish"},  {"pt", "Portuguese"},
      {"ro", "Romanian"}, {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},    {"tr", "Turkish"},
      {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
  };
  std::string prefix;
  // Only the leading letters count, in lower case: "pt_BR" stops at the underscore and looks up
  // "pt". The casts keep isalpha and tolower defined for bytes above 127 where char is signed.
  for (char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  auto it = names.find(prefix);
  return it == names.end() ? Unknown : it->second;
}

std::string SystemLanguage::Name() {
  if (!Override().empty()) return Override();
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even if its code is not in the table:
    // LC_ALL=C with LANG=de_DE gives Unknown, not German.
    if (value && *value) return NameOfCode(value);
  }
  return Unknown;
}

void SystemLanguage::SetOverride(std::string name) { Override() = std::move(name); }

}  // namespace Engine
