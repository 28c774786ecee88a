/*
 * Turns a JSON description into the list of sprites to draw. Sprites listed by name come first,
 * whether or not a manifest names them; each remaining manifest name then takes the first family
 * whose pattern matches it. Both ways build the design through the same function, and a family
 * also passes its regex match so that captured text can fill in the rule.
 */
#include "AtlasDescription.h"

#include <regex>
#include <stdexcept>

#include "SpriteDrawer.h"

namespace Maker {

namespace {

// Replaces {1}, {2} and so on with the captured groups: with the pattern "hero_(\d+)" and the name
// "hero_12", "No {1}" becomes "No 12". {0} is left as it stands, and without a match the text
// comes back unchanged.
std::string Substitute(std::string text, const std::smatch* match) {
  if (!match) return text;
  for (std::size_t group = 1; group < match->size(); ++group) {
    const std::string key = "{" + std::to_string(group) + "}";
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      text.replace(at, key.size(), (*match)[group].str());
    }
  }
  return text;
}

SpriteDesign MakeDesign(const std::string& name, const nlohmann::json& rule, const Palette& palette,
                    const std::smatch* match) {
  SpriteDesign design;
  design.name = name;
  // Missing keys, wrong types and bad values all throw in here, and the catch adds the sprite's
  // name to the message.
  try {
    design.shape = rule.at("shape").get<std::string>();
    if (!SpriteDrawer::KnownShape(design.shape)) throw std::runtime_error("unknown shape '" + design.shape + "'");
    const auto& size = rule.at("size");
    design.width = size.at(0).get<int>();
    design.height = size.at(1).get<int>();
    if (design.width <= 0 || design.height <= 0 || design.width > 1024 || design.height > 1024) {
      throw std::runtime_error("size must lie in 1..1024");
    }
    design.fill = palette.Resolve(Substitute(rule.value("fill", std::string("white")), match));
    design.accent = palette.Resolve(Substitute(rule.value("accent", std::string("white")), match));
    design.label = Substitute(rule.value("label", std::string()), match);
    design.glyph = Substitute(rule.value("glyph", std::string()), match);
    if (rule.contains("glyphs")) {
      const auto& glyphs = rule.at("glyphs");
      // The first group, read as a number, picks from the list and wraps round: with three glyphs,
      // "7" gives 7 % 3 = 1, the second. Without a group the first glyph is taken. The result
      // replaces any "glyph" set above.
      const long long index = match && match->size() > 1 ? std::stoll((*match)[1].str()) : 0;
      design.glyph = glyphs.at(static_cast<std::size_t>(index % static_cast<long long>(glyphs.size()))).get<std::string>();
    }
  } catch (const std::exception& e) {
    throw std::runtime_error("sprite '" + name + "': " + e.what());
  }
  return design;
}

}  // namespace

std::vector<SpriteDesign> AtlasDescription::Designs(const nlohmann::json& description, const Palette& palette,
                                                const std::set<std::string>& manifestNames) {
  std::vector<SpriteDesign> designs;
  std::set<std::string> drawn;
  if (description.contains("sprites")) {
    for (const auto& [name, rule] : description.at("sprites").items()) {
      designs.push_back(MakeDesign(name, rule, palette, nullptr));
      drawn.insert(name);
    }
  }
  std::vector<std::pair<std::regex, const nlohmann::json*>> families;
  if (description.contains("families")) {
    for (const auto& family : description.at("families")) {
      // The pointer refers into description, which outlives this list.
      families.emplace_back(std::regex(family.at("match").get<std::string>()), &family);
    }
  }
  for (const auto& name : manifestNames) {
    // A sprite listed by name takes precedence over the families.
    if (drawn.count(name)) continue;
    bool found = false;
    for (const auto& [pattern, rule] : families) {
      std::smatch match;
      // The pattern must match the whole name, not a part of it.
      if (std::regex_match(name, match, pattern)) {
        designs.push_back(MakeDesign(name, *rule, palette, &match));
        found = true;
        // Order in the description matters: put narrow patterns before broad ones.
        break;
      }
    }
    if (!found) throw std::runtime_error("sprite '" + name + "' is named by a manifest but no rule draws it");
    drawn.insert(name);
  }
  return designs;
}

}  // namespace Maker
