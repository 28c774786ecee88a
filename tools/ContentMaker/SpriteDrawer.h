#pragma once
// Draws one SpriteDesign with cairo into a rectangle of a surface. Every shape keeps to the same
// look: soft rounded corners, a darker outline of the fill's hue, a light top sheen, and text in
// bold DejaVu Sans with a dark outline so it reads on any fill.
#include <string>
#include <vector>

#include <cairo.h>

#include "SpriteDesign.h"

namespace Maker {

class SpriteDrawer {
 public:
  // The shape names a description may use.
  static const std::vector<std::string>& Shapes();
  static bool KnownShape(const std::string& shape);

  // Draws the sprite with its top-left corner at (x, y).
  static void Draw(cairo_t* cr, const SpriteDesign& design, double x, double y);

  // Text centred on (cx, cy), fitted into maxWidth, with a dark outline.
  static void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                   const Rgba& color);
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
};

}  // namespace Maker
