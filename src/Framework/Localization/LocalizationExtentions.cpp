/*
 * Looks up a tag's translation through LocalizationManager and writes it, filled with values where
 * asked, to a text component. The setters share FormatOf for the lookup and return before touching
 * the component when it gives nothing; Fill holds the rule for two optional values and needs no
 * component.
 */
#include "Framework/Localization/LocalizationExtentions.h"

#include <exception>

#include <fmt/format.h>

#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "UI/Text.h"

namespace {

// The translation of a non-empty tag; empty when there is none.
std::string FormatOf(const std::string& tag) {
  if (tag.empty()) return {};
  return LocalizationManager::Instance()->Translate(tag);
}

}  // namespace

void LocalizationExtentions::SetLocalizedText(Engine::Text* text, const std::string& tag) {
  if (!text) return;
  const std::string translation = FormatOf(tag);
  if (!translation.empty()) text->SetText(translation);
}

std::string LocalizationExtentions::Fill(const std::string& format, const std::string& value1,
                                         const std::string& value2) {
  const bool has1 = value1 != LocalizationManager::NeutralText;
  const bool has2 = value2 != LocalizationManager::NeutralText;
  try {
    if (has1 && has2) return fmt::format(fmt::runtime(format), value1, value2);
    if (has1) return fmt::format(fmt::runtime(format), value1);
    // A lone second value takes the first place: "{0} left" with a neutral value1 and "5" as
    // value2 gives "5 left".
    if (has2) return fmt::format(fmt::runtime(format), value2);
    // Returned without passing through fmt, so doubled braces stay doubled here.
    return format;
  } catch (const std::exception& e) {
    // A format that asks for {1} while one value is present throws in fmt and lands here;
    // "{0}/{1}" is then shown as it is.
    DebugUtils::LogException("Localization: the format '" + format + "' cannot be filled: " + e.what());
    return format;
  }
}

void LocalizationExtentions::SetLocalizedFormat(Engine::Text* text, const std::string& tag, const std::string& value1,
                                                const std::string& value2) {
  if (!text) return;
  const std::string format = FormatOf(tag);
  if (format.empty()) return;
  text->SetText(Fill(format, value1, value2));
}

// Unlike Fill, hands the value to fmt even when it is neutral, so {0} is replaced either way.
void LocalizationExtentions::SetLocalizedFormatObject(Engine::Text* text, const std::string& tag,
                                                      const std::string& value) {
  if (!text) return;
  const std::string format = FormatOf(tag);
  if (format.empty()) return;
  try {
    text->SetText(fmt::format(fmt::runtime(format), value));
  } catch (const std::exception& e) {
    DebugUtils::LogException("Localization: the format '" + format + "' cannot be filled: " + e.what());
    text->SetText(format);
  }
}
