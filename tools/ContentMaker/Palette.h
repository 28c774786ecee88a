#pragma once
// The one palette every drawn sprite, background and skeleton takes its colours from: named colours and named
// lists (a family of sprites picks from a list by its id, so neighbours differ but stay in tune).
// A reference is a name ("gold"), a list entry ("heroes[3]", wrapping), or "#rrggbb[aa]".
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Maker {

struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;

  // The same hue, lighter (amount > 0) or darker (amount < 0), amount in [-1, 1].
  Rgba Shade(double amount) const;
  // "rrggbbaa", the skeleton format's colour text.
  std::string Hex() const;
};

class Palette {
 public:
  // { "colors": { "gold": "#f2c14e", ... }, "lists": { "heroes": ["gold", "#aa3344"] } }
  static Palette FromJson(const nlohmann::json& json);

  // Throws on an unknown name or a malformed reference.
  Rgba Resolve(const std::string& reference) const;
  // Entry `index` of a list, wrapping around.
  Rgba FromList(const std::string& list, long long index) const;

 private:
  std::map<std::string, Rgba> colors_;
  std::map<std::string, std::vector<std::string>> lists_;
};

}  // namespace Maker
