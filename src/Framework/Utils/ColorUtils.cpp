/*
 * Parses a colour text by one of two routes: a leading # sends the rest to the digit parser, and
 * anything else is looked up, in lower case, in a table of names. The helpers report a bad text as
 * nullopt, which FromHex turns into opaque white, as it does a name that is not in the table.
 */
#include "Framework/Utils/ColorUtils.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

std::optional<Engine::Color> FromDigits(const std::string& digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Starting from white leaves alpha at 1 when the text has only three channels.
  Engine::Color color = Engine::Colors::White;
  for (std::size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      auto d = HexDigit(digits[i]);
      if (!d) return std::nullopt;
      // A short digit stands for itself doubled: 8 means 88 in hex, and 8 * 17 = 136 = 8 * 16 + 8.
      // F gives 255.
      value = *d * 17;
    } else {
      auto hi = HexDigit(digits[2 * i]);
      auto lo = HexDigit(digits[2 * i + 1]);
      if (!hi || !lo) return std::nullopt;
      value = *hi * 16 + *lo;
    }
    color[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

}  // namespace

Engine::Color ColorUtils::FromHex(const std::string& text) {
  static const std::map<std::string, Engine::Color> names = {
      {"red", Engine::Colors::Red},     {"green", Engine::Colors::Green},   {"blue", Engine::Colors::Blue},
      {"white", Engine::Colors::White}, {"black", Engine::Colors::Black},   {"clear", Engine::Colors::Clear},
      {"yellow", {1, 1, 0, 1}},         {"cyan", {0, 1, 1, 1}},             {"magenta", {1, 0, 1, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},
  };
  // A # with nothing after it ends in white. F80 without the # is taken for a name, so it gives
  // white too.
  if (!text.empty() && text.front() == '#') return FromDigits(text.substr(1)).value_or(Engine::Colors::White);
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = names.find(lower);
  return it == names.end() ? Engine::Colors::White : it->second;
}
