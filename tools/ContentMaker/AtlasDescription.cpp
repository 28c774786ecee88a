#include "AtlasDescription.h"

#include <regex>
#include <stdexcept>

#include "SpriteDrawer.h"

namespace Maker {

namespace {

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

SpriteSpec MakeSpec(const std::string& name, const nlohmann::json& rule, const Palette& palette,
                    const std::smatch* match) {
  SpriteSpec spec;
  spec.name = name;
  try {
    spec.shape = rule.at("shape").get<std::string>();
    if (!SpriteDrawer::KnownShape(spec.shape)) throw std::runtime_error("unknown shape '" + spec.shape + "'");
    const auto& size = rule.at("size");
    spec.width = size.at(0).get<int>();
    spec.height = size.at(1).get<int>();
    if (spec.width <= 0 || spec.height <= 0 || spec.width > 1024 || spec.height > 1024) {
      throw std::runtime_error("size must lie in 1..1024");
    }
    spec.fill = palette.Resolve(Substitute(rule.value("fill", std::string("white")), match));
    spec.accent = palette.Resolve(Substitute(rule.value("accent", std::string("white")), match));
    spec.label = Substitute(rule.value("label", std::string()), match);
    spec.glyph = Substitute(rule.value("glyph", std::string()), match);
    if (rule.contains("glyphs")) {
      const auto& glyphs = rule.at("glyphs");
      const long long index = match && match->size() > 1 ? std::stoll((*match)[1].str()) : 0;
      spec.glyph = glyphs.at(static_cast<std::size_t>(index % static_cast<long long>(glyphs.size()))).get<std::string>();
    }
  } catch (const std::exception& e) {
    throw std::runtime_error("sprite '" + name + "': " + e.what());
  }
  return spec;
}

}  // namespace

std::vector<SpriteSpec> AtlasDescription::Specs(const nlohmann::json& description, const Palette& palette,
                                                const std::set<std::string>& manifestNames) {
  std::vector<SpriteSpec> specs;
  std::set<std::string> drawn;
  if (description.contains("sprites")) {
    for (const auto& [name, rule] : description.at("sprites").items()) {
      specs.push_back(MakeSpec(name, rule, palette, nullptr));
      drawn.insert(name);
    }
  }
  std::vector<std::pair<std::regex, const nlohmann::json*>> families;
  if (description.contains("families")) {
    for (const auto& family : description.at("families")) {
      families.emplace_back(std::regex(family.at("match").get<std::string>()), &family);
    }
  }
  for (const auto& name : manifestNames) {
    if (drawn.count(name)) continue;
    bool found = false;
    for (const auto& [pattern, rule] : families) {
      std::smatch match;
      if (std::regex_match(name, match, pattern)) {
        specs.push_back(MakeSpec(name, *rule, palette, &match));
        found = true;
        break;
      }
    }
    if (!found) throw std::runtime_error("sprite '" + name + "' is named by a manifest but no rule draws it");
    drawn.insert(name);
  }
  return specs;
}

}  // namespace Maker
