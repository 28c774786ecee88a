#pragma once
// UTF-8 text read as characters (codepoints), as the text and the input field read it: a
// malformed or cut-off byte is one character and decodes as U+FFFD, so counting, cutting and
// drawing agree on what a character is. Pure functions; no allocation beyond their results.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// The bytes of the character that starts at `at`: 1 for a malformed byte, 0 past the end.
inline std::size_t CharacterLength(std::string_view s, std::size_t at) {
  if (at >= s.size()) return 0;
  const auto b = static_cast<unsigned char>(s[at]);
  const std::size_t extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 4;
  if (extra == 4 || at + extra >= s.size()) return 1;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
  }
  return extra + 1;
}

inline std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = CharacterLength(s, i);
    const auto b = static_cast<unsigned char>(s[i]);
    if (n == 1) {
      out.push_back(b < 0x80 ? static_cast<char32_t>(b) : U'\uFFFD');
    } else {
      char32_t cp = b & (0x3Fu >> (n - 1));
      for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
      out.push_back(cp);
    }
    i += n;
  }
  return out;
}

inline std::size_t Count(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += CharacterLength(s, i)) ++count;
  return count;
}

// The first `characters` characters of `s` (all of it when it has no more).
inline std::string_view FirstCharacters(std::string_view s, std::size_t characters) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < characters && i < s.size(); ++n) i += CharacterLength(s, i);
  return s.substr(0, i);
}

// Removes the last character (a backspace); nothing happens to an empty string.
inline void DropLast(std::string& s) {
  if (s.empty()) return;
  // A character is at most 4 bytes: its lead is at most 3 continuation bytes back.
  std::size_t start = s.size() - 1;
  while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  s.resize(CharacterLength(s, start) == s.size() - start ? start : s.size() - 1);
}

}  // namespace Engine::Utf8
