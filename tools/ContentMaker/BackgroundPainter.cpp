#include "BackgroundPainter.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

namespace Maker {

namespace {

void Source(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A row of soft hills along `base`, with a phase taken from the id so rows differ. Whole waves
// span the width, so the left edge meets the right one: the battle lays copies side by side.
void Hills(cairo_t* cr, double w, double h, double base, double height, double phase, const Rgba& color) {
  constexpr double kTurn = 2 * 3.14159265358979;
  cairo_move_to(cr, 0, h);
  for (int i = 0; i <= 64; ++i) {
    const double x = w * i / 64.0;
    const double y = base - height * (0.6 + 0.4 * std::sin(x / w * kTurn + phase)) *
                                (0.8 + 0.2 * std::sin(x / w * 3 * kTurn + phase * 2));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  Source(cr, color);
  cairo_fill(cr);
}

}  // namespace

void BackgroundPainter::Write(const std::string& path, long long id, int width, int height, const Palette& palette) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const double w = width, h = height;
  const Rgba sky = palette.FromList("skies", id), land = palette.FromList("lands", id);

  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h * 0.7);
  const Rgba top = sky.Shade(-0.25), bottom = sky.Shade(0.35);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);

  // A pale sun or moon, placed by id.
  cairo_arc(cr, w * (0.2 + 0.6 * std::fmod(static_cast<double>(id) * 0.37, 1.0)), h * 0.16, w * 0.08, 0, 2 * 3.14159265358979);
  cairo_set_source_rgba(cr, 1, 1, 0.92, 0.55);
  cairo_fill(cr);

  const double phase = static_cast<double>(id) * 1.7;
  Hills(cr, w, h, h * 0.52, h * 0.12, phase, land.Shade(0.25));
  Hills(cr, w, h, h * 0.62, h * 0.09, phase + 2.1, land);
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
  Source(cr, land.Shade(-0.3));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.012);
  Source(cr, land.Shade(-0.5));
  cairo_fill(cr);

  cairo_destroy(cr);
  const auto status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace Maker
