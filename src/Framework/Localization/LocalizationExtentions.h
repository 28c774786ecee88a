#pragma once
// Puts translations on text components. An empty tag or an empty translation leaves the text as
// it was, so a missing text never blanks a label; a format that cannot be filled is reported and
// shown unfilled. A null component is ignored.
#include <string>

namespace Engine {
class Text;
}

class LocalizationExtentions {
 public:
  static void SetLocalizedText(Engine::Text* text, const std::string& tag);
  // Values equal to the neutral text count as absent: both present fill {0} and {1}; one present
  // fills {0}; none gives the bare format.
  static void SetLocalizedFormat(Engine::Text* text, const std::string& tag, const std::string& value1,
                                 const std::string& value2);
  static void SetLocalizedFormatObject(Engine::Text* text, const std::string& tag, const std::string& value);
  // The filling alone, for callers without a component.
  static std::string Fill(const std::string& format, const std::string& value1, const std::string& value2);
};
