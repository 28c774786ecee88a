/*
 * Fills the number texts from the settings document on the first Get and returns that same object
 * from then on.
 */
#include "Framework/UI/NumberTexts.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Utils/DebugUtils.h"

namespace {

NumberTexts Read() {
  NumberTexts texts;
  // A missing key or wrong type throws: texts read before it are kept, the later ones keep their
  // defaults.
  try {
    const nlohmann::json& doc = BuildSettings::Document();
    if (doc.is_object() && doc.contains("numberTexts")) {
      const auto& section = doc.at("numberTexts");
      const auto suffixes = section.at("suffixes").get<std::vector<std::string>>();
      // A list of three replaces only entries 1 and 2; entries 3 and 4 stay "B" and "T".
      for (std::size_t i = 1; i < texts.suffixes.size() && i < suffixes.size(); ++i) texts.suffixes[i] = suffixes[i];
      texts.negativeSign = section.at("negativeSign").get<std::string>();
      texts.plainFormat = section.at("plainFormat").get<std::string>();
      texts.abbreviatedPattern = section.at("abbreviatedPattern").get<std::string>();
      texts.percentFormat = section.at("percentFormat").get<std::string>();
    }
  } catch (const std::exception& e) {
    DebugUtils::LogError(std::string("The number texts of the settings do not read: ") + e.what());
  }
  // Set after the catch, so it holds even when reading fails.
  texts.suffixes[0] = LocalizationManager::NeutralText;
  return texts;
}

}  // namespace

const NumberTexts& NumberTexts::Get() {
  static const NumberTexts texts = Read();
  return texts;
}
