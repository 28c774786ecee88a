/*
 * Packs sprite rectangles into a square that doubles in size until all of them fit, draws each
 * sprite at its packed place, then writes the PNG and after it the JSON that describes the
 * regions. The rectangles filled by the last packing attempt drive both the drawing and the
 * regions, so image and description agree.
 */
#include "AtlasBuilder.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "SpriteDrawer.h"

namespace Maker {

namespace {

// Packs into a side x side square; false when something does not fit.
bool Pack(const std::vector<SpriteDesign>& sprites, int side, std::vector<stbrp_rect>& rects) {
  // Each attempt starts from fresh rectangles, since a failed one leaves its results behind.
  rects.assign(sprites.size(), stbrp_rect{});
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // The id leads from a packed rectangle back to its sprite.
    rects[i].id = static_cast<int>(i);
    // Padding counts towards the fit: a sprite 62 wide takes 64 and fits the first square, one 63
    // wide takes 65 and forces 128.
    rects[i].w = sprites[i].width + AtlasBuilder::kPadding;
    rects[i].h = sprites[i].height + AtlasBuilder::kPadding;
  }
  // One node per pixel of width is what stb_rect_pack needs to pack without running short.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
  stbrp_context context;
  stbrp_init_target(&context, side, side, nodes.data(), static_cast<int>(nodes.size()));
  return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

void AtlasBuilder::Write(const std::vector<SpriteDesign>& sprites, const std::string& folder, const std::string& name) {
  std::set<std::string> names;
  for (const auto& s : sprites) {
    // Regions are keyed by name, so a repeat would overwrite the earlier one.
    if (!names.insert(s.name).second) throw std::runtime_error("atlas " + name + ": sprite '" + s.name + "' twice");
  }
  std::vector<stbrp_rect> rects;
  int side = 64;
  while (!Pack(sprites, side, rects)) {
    side *= 2;
    if (side > kMaxSize) throw std::runtime_error("atlas " + name + ": the sprites do not fit in " + std::to_string(kMaxSize));
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(surface);
  nlohmann::json regions = nlohmann::json::object();
  for (const auto& rect : rects) {
    const auto& s = sprites[static_cast<std::size_t>(rect.id)];
    SpriteDrawer::Draw(cr, s, rect.x, rect.y);
    // The region has the sprite's own size, without the padding.
    regions[s.name] = {{"x", rect.x}, {"y", rect.y}, {"width", s.width}, {"height", s.height}, {"pivot", {0.5, 0.5}}};
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(folder);
  const std::string image = name + ".png";
  const auto status = cairo_surface_write_to_png(surface, (std::filesystem::path(folder) / image).string().c_str());
  cairo_surface_destroy(surface);
  // The surface is already released here, so throwing does not leak it.
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("atlas " + name + ": the image cannot be written");

  std::ofstream out(std::filesystem::path(folder) / (name + ".json"));
  out << nlohmann::json{{"image", image}, {"regions", regions}}.dump(1) << "\n";
  if (!out) throw std::runtime_error("atlas " + name + ": the description cannot be written");
}

}  // namespace Maker
