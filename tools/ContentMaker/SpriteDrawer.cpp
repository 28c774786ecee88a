/*
 * Draws a sprite as cairo vector paths. Draw moves the origin to the sprite's corner and clips to
 * its size, picks the branch for the shape, then lays the glyph and the label on top. Most
 * measures are fractions of the sprite's width, height or shorter side, so a design scales with
 * its size. The helpers share cairo's current path: RoundedRect and Circle only add to it, and
 * FillAndOutline paints it and leaves it empty for the next part.
 */
#include "SpriteDrawer.h"

#include <algorithm>
#include <cmath>

namespace Maker {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFont = "DejaVu Sans";

void SetColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Fill with a top-to-bottom gradient of the colour and an outline of its darker shade.
void FillAndOutline(cairo_t* cr, const Rgba& fill, double top, double bottom, double line) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  const Rgba light = fill.Shade(0.18), dark = fill.Shade(-0.12);
  cairo_pattern_add_color_stop_rgba(gradient, 0, light.r, light.g, light.b, light.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, dark.r, dark.g, dark.b, dark.a);
  cairo_set_source(cr, gradient);
  // The path is kept for the stroke below. Without a stroke it must be cleared by hand, or it
  // would join the next shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  if (line > 0) {
    SetColor(cr, fill.Shade(-0.45));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  // Without a new sub-path, cairo_arc would draw a straight line from the current point, joining
  // the two eyes of a face.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// A simple face: two eyes and a smile, sized to the head's radius.
void Face(cairo_t* cr, double cx, double cy, double r, const Rgba& ink) {
  SetColor(cr, ink);
  Circle(cr, cx - r * 0.35, cy - r * 0.1, r * 0.12);
  Circle(cr, cx + r * 0.35, cy - r * 0.1, r * 0.12);
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.5, r * 0.08));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Cairo's y axis points down, so angles between 0 and pi lie below the centre and the arc curves
  // as a smile.
  cairo_arc(cr, cx, cy + r * 0.15, r * 0.35, 0.2 * kPi, 0.8 * kPi);
  cairo_stroke(cr);
}

void Figure(cairo_t* cr, const SpriteDesign& s, double w, double h) {
  const double line = std::max(2.0, w * 0.03);
  // Legs, then body, then head, so the outline of each part sits on the one behind.
  for (double side : {-1.0, 1.0}) {
    // Each leg is placed by its centre, less half its width. At w = 100 the legs span 30 to 46 and
    // 54 to 70.
    SpriteDrawer::RoundedRect(cr, w * 0.5 + side * w * 0.12 - w * 0.08, h * 0.66, w * 0.16, h * 0.30, w * 0.06);
    FillAndOutline(cr, s.fill.Shade(-0.25), h * 0.66, h * 0.96, line);
  }
  SpriteDrawer::RoundedRect(cr, w * 0.28, h * 0.38, w * 0.44, h * 0.34, w * 0.12);
  FillAndOutline(cr, s.fill, h * 0.38, h * 0.72, line);
  // The arms come after the body because they overlap its sides slightly: at w = 100 the body
  // spans 28 to 72 and the left arm 16 to 30.
  for (double side : {-1.0, 1.0}) {
    SpriteDrawer::RoundedRect(cr, w * 0.5 + side * w * 0.27 - w * 0.07, h * 0.40, w * 0.14, h * 0.26, w * 0.06);
    FillAndOutline(cr, s.fill.Shade(-0.1), h * 0.40, h * 0.66, line);
  }
  // Taking the shorter side keeps the head a circle within the sprite whatever its proportions.
  const double r = std::min(w, h) * 0.2;
  Circle(cr, w * 0.5, h * 0.22, r);
  FillAndOutline(cr, s.accent, h * 0.22 - r, h * 0.22 + r, line);
  Face(cr, w * 0.5, h * 0.22, r, s.fill.Shade(-0.7));
}

}  // namespace

// Keep this list in step with the branches of Draw, which has no fallback: a name it doesn't
// handle draws only its glyph and label. "glyph" relies on that on purpose.
const std::vector<std::string>& SpriteDrawer::Shapes() {
  static const std::vector<std::string> shapes = {"panel", "button", "banner", "circle", "badge", "icon", "face",
                                                  "figure", "bar_frame", "bar_fill", "dot", "close", "pixel", "glyph",
                                                  "card"};
  return shapes;
}

bool SpriteDrawer::KnownShape(const std::string& shape) {
  const auto& shapes = Shapes();
  return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

void SpriteDrawer::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Capping the radius at half of each side stops the corner arcs from overlapping, so a caller
  // can pass a large radius to get fully round ends.
  const double r = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // The four arcs run clockwise on screen from the top right; cairo joins each to the next with a
  // straight line, which forms the sides.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void SpriteDrawer::Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                        const Rgba& color) {
  if (text.empty()) return;
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Text only ever shrinks: 80 wide with a limit of 60 scales the size by 0.75. It is measured
  // again because the centring below needs the new extents.
  if (extents.width > maxWidth && extents.width > 0) {
    size *= maxWidth / extents.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  // The bearings are the offset from the pen origin to the inked box, so removing them centres the
  // visible ink.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.16, 0.85 * color.a);
  cairo_set_line_width(cr, std::max(1.5, size * 0.14));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke goes first and the fill then covers its inner half, so the outline doesn't thin the
  // letters.
  cairo_stroke_preserve(cr);
  SetColor(cr, color);
  cairo_fill(cr);
}

void SpriteDrawer::Draw(cairo_t* cr, const SpriteDesign& s, double x, double y) {
  // Paired with the restore at the end, so the shift, clip, colours and line settings don't leak
  // into the next sprite.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, s.width, s.height);
  cairo_clip(cr);
  const double w = s.width, h = s.height, m = std::min(w, h);
  // A stroke is centred on its path, so an inset of a full line width leaves half a line free at
  // the edge. A 64 by 64 sprite gets 3.2 for both.
  const double line = std::max(1.5, m * 0.05);
  const double inset = line;  // keeps the outline inside the region
  const Rgba white{1, 1, 1, 1};

  if (s.shape == "pixel") {
    SetColor(cr, white);
    cairo_paint(cr);
  } else if (s.shape == "panel" || s.shape == "button" || s.shape == "banner" || s.shape == "icon") {
    const double radius = s.shape == "icon" ? m * 0.22 : std::min(m * 0.3, 18.0);
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    FillAndOutline(cr, s.fill, inset, h - inset, line);
    // A soft sheen across the top half says "raised" on buttons and icons.
    if (s.shape != "panel") {
      RoundedRect(cr, inset * 2.5, inset * 2.5, w - 5 * inset, (h - 5 * inset) * 0.42, radius * 0.7);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
      cairo_fill(cr);
    }
  } else if (s.shape == "card") {
    // A large panel (a screen's card): the small panel's outline and corners scaled with its
    // size would be heavy, so a thin edge and a radius that stops growing.
    const double edge = std::max(1.5, std::min(m * 0.012, 4.0));
    // For a card whose shorter side is 400, the edge stops at 4 instead of 4.8 and the radius at
    // 32 instead of 48.
    const double radius = std::min(m * 0.12, 32.0);
    RoundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, radius);
    FillAndOutline(cr, s.fill, edge, h - edge, edge);
  } else if (s.shape == "circle" || s.shape == "badge" || s.shape == "face" || s.shape == "dot" ||
             s.shape == "close") {
    const double r = m / 2 - inset;
    Circle(cr, w / 2, h / 2, r);
    FillAndOutline(cr, s.fill, h / 2 - r, h / 2 + r, line);
    if (s.shape == "badge") {
      Circle(cr, w / 2, h / 2, r * 0.78);
      SetColor(cr, s.accent);
      cairo_set_line_width(cr, line * 0.8);
      cairo_stroke(cr);
    } else if (s.shape == "face") {
      Face(cr, w / 2, h / 2 + r * 0.1, r * 0.8, s.fill.Shade(-0.7));
    } else if (s.shape == "close") {
      SetColor(cr, s.accent);
      cairo_set_line_width(cr, m * 0.12);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      const double d = r * 0.42;
      cairo_move_to(cr, w / 2 - d, h / 2 - d);
      cairo_line_to(cr, w / 2 + d, h / 2 + d);
      cairo_move_to(cr, w / 2 + d, h / 2 - d);
      cairo_line_to(cr, w / 2 - d, h / 2 + d);
      cairo_stroke(cr);
    }
  } else if (s.shape == "bar_frame") {
    // Reverses the usual shading: a dark trough inside a border in the plain fill colour.
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, h / 2);
    SetColor(cr, s.fill.Shade(-0.55));
    cairo_fill_preserve(cr);
    SetColor(cr, s.fill);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  } else if (s.shape == "bar_fill") {
    // Unlike the other shapes, it has no inset or outline, so the colour reaches the sprite's
    // edges.
    RoundedRect(cr, 0, 0, w, h, h / 2);
    FillAndOutline(cr, s.fill, 0, h, 0);
  } else if (s.shape == "figure") {
    Figure(cr, s, w, h);
  }

  // A lone glyph fills its sprite; on a shape it sits in the middle.
  const bool alone = s.shape == "glyph";
  if (!s.glyph.empty()) Text(cr, s.glyph, w / 2, h / 2, m * (alone ? 0.8 : 0.5), w * (alone ? 0.9 : 0.7), s.accent);
  if (!s.label.empty()) {
    // Wide shapes carry their label in the middle; square icons along the bottom edge.
    const bool wide = w > h * 1.6 || s.glyph.empty();
    // A 200 by 60 button centres its label at size 25.2. A 64 by 64 icon with a glyph puts it at y
    // = 52.5, at size 14.1. Without a glyph, even a square sprite centres its label.
    Text(cr, s.label, w / 2, wide ? h / 2 : h * 0.82, wide ? std::min(h * 0.42, 28.0) : m * 0.22,
         w * 0.86, white);
  }
  cairo_restore(cr);
}

}  // namespace Maker
