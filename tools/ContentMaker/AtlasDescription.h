#pragma once
// Turns one atlas description of content/art/atlases/ into the sprites to draw:
//   { "manifests": ["battle"],                       sprite manifests this atlas draws in full
//     "sprites":  { "ui_panel": { "shape": "panel", "size": [96, 96], "fill": "panel" } },
//     "families": [ { "match": "icon_buff_(\\d+)", "shape": "badge", "size": [64, 64],
//                     "fill": "buffs[{1}]", "accent": "white", "glyphs": ["+", "x"], "label": "{1}" } ] }
// A family draws every manifest name its pattern matches in full; "{1}" in a colour, glyph or
// label is the first captured group, and "glyphs" picks by that number. Named sprites win over
// families, the first matching family wins, and a manifest name nothing draws is an error.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Palette.h"
#include "SpriteDesign.h"

namespace Maker {

class AtlasDescription {
 public:
  // Throws with the sprite's name on a bad entry or a manifest name no rule draws.
  static std::vector<SpriteDesign> Designs(const nlohmann::json& description, const Palette& palette,
                                       const std::set<std::string>& manifestNames);
};

}  // namespace Maker
