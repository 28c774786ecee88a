#pragma once
// One sprite to draw: its name, shape, size in pixels, colours (already resolved from the
// palette), and an optional glyph (a symbol drawn large in the middle) and label (short text).
#include <string>

#include "Palette.h"

namespace Maker {

struct SpriteDesign {
  std::string name;
  std::string shape;  // see SpriteDrawer::Shapes()
  int width = 64;
  int height = 64;
  Rgba fill;
  Rgba accent{1, 1, 1, 1};
  std::string glyph;
  std::string label;
};

}  // namespace Maker
