// Every tag the game shows has a text in every enabled language.
#include "CheckerApi.h"

CHECK_RULE(TagsTranslatedInEveryLanguage) {
  if (content.Languages().empty()) report.Error("localization", "no enabled language has texts");
  for (const auto& [code, table] : content.Languages()) {
    for (const auto& tag : content.Manifest("tags")) {
      const std::string* text = table.Find(tag);
      if (!text || text->empty()) report.Error("localization", "language " + code + " has no text for tag '" + tag + "'");
    }
  }
}
