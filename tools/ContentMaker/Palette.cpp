/*
 * Turns colour references into channel values from 0 to 1 and back into hex text. Named colours
 * are parsed on loading, but list entries stay as text and go through Resolve when picked, so a
 * bad entry shows up only then. Resolve and FromList call each other, which lets a list entry name
 * another list, but a chain must not lead back to itself.
 */
#include "Palette.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Maker {

namespace {

Rgba ParseHex(const std::string& text) {
  const std::string digits = text.substr(1);
  if ((digits.size() != 6 && digits.size() != 8) ||
      digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw std::runtime_error("colour '" + text + "' is not #rrggbb or #rrggbbaa");
  }
  // "#f2c14e" gives 242/255, 193/255 and 78/255 with alpha 1. The digit test above must come
  // first, since stoi would accept a sign or stop early at a stray letter.
  auto channel = [&](std::size_t i) { return std::stoi(digits.substr(i * 2, 2), nullptr, 16) / 255.0; };
  return {channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 1.0};
}

}  // namespace

Rgba Rgba::Shade(double amount) const {
  const double target = amount > 0 ? 1.0 : 0.0;
  const double t = std::clamp(amount < 0 ? -amount : amount, 0.0, 1.0);
  return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

std::string Rgba::Hex() const {
  // Adding 0.5 rounds to the nearest byte, so 0.5 gives 128, "80". The clamp keeps each channel to
  // two digits.
  auto byte = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  char text[16];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return text;
}

Palette Palette::FromJson(const nlohmann::json& json) {
  Palette palette;
  for (const auto& [name, value] : json.at("colors").items()) palette.colors_[name] = ParseHex(value.get<std::string>());
  if (json.contains("lists")) {
    for (const auto& [name, value] : json.at("lists").items()) {
      palette.lists_[name] = value.get<std::vector<std::string>>();
      // FromList divides by the list's size, so an empty list must not get in.
      if (palette.lists_[name].empty()) throw std::runtime_error("palette list '" + name + "' is empty");
    }
  }
  return palette;
}

Rgba Palette::Resolve(const std::string& reference) const {
  if (reference.empty()) throw std::runtime_error("an empty colour reference");
  if (reference[0] == '#') return ParseHex(reference);
  const auto open = reference.find('[');
  if (open != std::string::npos) {
    if (reference.back() != ']') throw std::runtime_error("colour reference '" + reference + "' lacks its ']'");
    // For "heroes[3]", `open` is 6 and the length 9, so the index text is the 9 - 6 - 2 = 1
    // character after the bracket.
    return FromList(reference.substr(0, open), std::stoll(reference.substr(open + 1, reference.size() - open - 2)));
  }
  const auto it = colors_.find(reference);
  if (it == colors_.end()) throw std::runtime_error("colour '" + reference + "' is not in the palette");
  return it->second;
}

Rgba Palette::FromList(const std::string& list, long long index) const {
  const auto it = lists_.find(list);
  if (it == lists_.end()) throw std::runtime_error("colour list '" + list + "' is not in the palette");
  const auto size = static_cast<long long>(it->second.size());
  // In C++ the remainder of a negative number is negative, hence the second step: index -1 in a
  // list of 3 gives -1, then 2, the last entry.
  return Resolve(it->second[static_cast<std::size_t>(((index % size) + size) % size)]);
}

}  // namespace Maker
