#pragma once
// Texts as the services hand them over: values compared without the blanks around them.
// Blank means the ASCII whitespace (space, tab, line feed, vertical tab, form feed, return).
#include <string>
#include <string_view>

class TextUtils {
 public:
  static bool IsBlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // True for an empty text too.
  static bool IsBlank(std::string_view text);
  // The text without its leading and trailing blanks; empty for a blank text.
  static std::string Trim(std::string_view text);
};
