/*
 * Opens fonts through SDL_ttf, keeps one per path and clamped size in a process-wide cache, and
 * packs rasterised glyphs into a square RGBA atlas held in memory. GetGlyph measures, renders and
 * places a glyph, calling Grow until it fits or the size limit is reached. Whatever touches the
 * atlas sets changed_, and texture() uploads the whole atlas again when it finds that flag, so it
 * is best called once the frame's glyphs have been asked for.
 */
#include "UI/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <utility>

#include "Runtime/Log.h"
#include "Render/Renderer.h"
#include "Render/Screen.h"
#include "Render/ViewSettings.h"

namespace Engine {

namespace {

TTF_Font* Ttf(void* p) { return static_cast<TTF_Font*>(p); }

// The map is allocated once and never deleted, so no cached font is destroyed during static
// teardown, and glyph references handed out stay valid until the process ends.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
  static auto& cache = *new std::map<std::pair<std::string, int>, std::shared_ptr<Font>>;
  return cache;
}

}  // namespace

std::shared_ptr<Font> Font::Get(const std::string& path, int pixelSize) {
  // Clamping comes before the key is made, so sizes 0 and -5 both share the entry for size 1.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(path, pixelSize);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // The library is started by the first request that needs it. Failures here and below are not
  // cached, so a later call tries again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Debug::Log(std::string("Font: the font library cannot start: ") + TTF_GetError(), LogType::Error);
    return nullptr;
  }
  TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixelSize);
  if (ttf == nullptr) {
    Debug::Log("Font: cannot open '" + path + "': " + TTF_GetError(), LogType::Error);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font);
  font->ttf_ = ttf;
  font->pixelSize_ = pixelSize;
  font->ascent_ = static_cast<float>(TTF_FontAscent(ttf));
  font->lineHeight_ = static_cast<float>(TTF_FontLineSkip(ttf));
  cache.emplace(key, font);
  return font;
}

std::shared_ptr<Font> Font::Default(int pixelSize) { return Get(ViewSettings::DefaultFontPath, pixelSize); }

Font::~Font() {
  // After TTF_Quit a font may no longer be closed, hence the check that the library is still
  // running.
  if (ttf_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(Ttf(ttf_));
}

float Font::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Ttf(ttf_), left, right));
}

// Looks in the rasterised glyphs first, then among earlier measurements, and only then asks
// SDL_ttf. A failed measurement is stored as 0 and not repeated.
float Font::Advance(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second.advance;
  if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  const float a = TTF_GlyphMetrics32(Ttf(ttf_), codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0
                      ? static_cast<float>(advance)
                      : 0.0f;
  advances_.emplace(codepoint, a);
  return a;
}

void Font::Grow() {
  // The first call picks a power of two from the pixel size, then clamps it; later calls double
  // the side up to the limit.
  const int side = side_ == 0 ? std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(
                                               pixelSize_ * ViewSettings::GlyphAtlasStartCellsPerSide))),
                                           ViewSettings::GlyphAtlasMinSide, ViewSettings::GlyphAtlasMaxSide)
                                : std::min(side_ * 2, ViewSettings::GlyphAtlasMaxSide);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4, 0);
  // Rows are copied one at a time because their stride changes: going from side 256 to 512, row 3
  // moves from byte 3072 to byte 6144.
  for (int y = 0; y < side_; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * side * 4], &pixels_[static_cast<std::size_t>(y) * side_ * 4],
                static_cast<std::size_t>(side_) * 4);
  }
  pixels_ = std::move(pixels);
  side_ = side;
  const float f = static_cast<float>(side_);
  // Pixel positions stay, but uvs are fractions of the side: x = 64 is 0.25 at side 256 and 0.125
  // at 512. The glyph GetGlyph is currently placing is not visible yet, so it is skipped here.
  for (auto& [codepoint, g] : glyphs_) {
    if (!g.visible) continue;
    g.uvMin = Vector2(g.atlasX / f, 1.0f - (g.atlasY + g.atlasHeight) / f);
    g.uvMax = Vector2((g.atlasX + g.atlasWidth) / f, 1.0f - g.atlasY / f);
  }
  ++atlasVersion_;
  changed_ = true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  // The entry is stored before anything can fail, so a failed glyph stays invisible and is not
  // tried again. References into an unordered_map survive later insertions.
  Glyph& g = glyphs_[codepoint];
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(Ttf(ttf_), codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = static_cast<float>(advance);
  if (maxx <= minx || maxy <= miny) return g;  // a space
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(Ttf(ttf_), codepoint, SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return g;
  const int w = rgba->w;
  const int h = rgba->h;
  // Shelf packing: along the current row, else on a new row below; the atlas grows when
  // neither fits.
  for (;;) {
    // A glyph needs a free pixel on both sides. With side_ still 0 this is false, which leads to
    // the first Grow.
    if (w + 2 <= side_) {
      int x = penX_;
      int y = penY_;
      int row = rowHeight_;
      // At side 256 with the pen at 240, a glyph 20 wide would need 261, so it starts a new row.
      // The pen is committed only once the height fits too; after a Grow the old row simply
      // continues.
      if (x + w + 1 > side_) {
        x = 1;
        y += row + 1;
        row = 0;
      }
      if (y + h + 1 <= side_) {
        penX_ = x;
        penY_ = y;
        rowHeight_ = row;
        break;
      }
    }
    if (side_ >= ViewSettings::GlyphAtlasMaxSide) {
      if (!reportedFull_) {
        Debug::Log("Font: the glyph atlas of size " + std::to_string(pixelSize_) + " is full", LogType::Error);
        reportedFull_ = true;
      }
      // The glyph keeps its advance, so the text around it is still spaced correctly.
      SDL_FreeSurface(rgba);
      return g;
    }
    Grow();
  }
  // Atlas rows run from the top, as textures take them.
  for (int y = 0; y < h; ++y) {
    // A surface's pitch may be larger than its width times 4, so each source row is found by
    // pitch.
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(&pixels_[(static_cast<std::size_t>(penY_ + y) * side_ + penX_) * 4], src, static_cast<std::size_t>(w) * 4);
  }
  SDL_FreeSurface(rgba);
  // The rendered surface spans the line from the ascent down, from the pen on.
  g.min = Vector2(0.0f, ascent_ - static_cast<float>(h));
  // With an ascent of 20 and a surface 26 high, the box runs from y = -6 to y = 20.
  g.max = Vector2(static_cast<float>(w), ascent_);
  g.atlasX = penX_;
  g.atlasY = penY_;
  g.atlasWidth = w;
  g.atlasHeight = h;
  const float side = static_cast<float>(side_);
  // v runs upwards while atlas rows run down, so the glyph's bottom row gives uvMin and its top
  // row uvMax.
  g.uvMin = Vector2(penX_ / side, 1.0f - (penY_ + h) / side);
  g.uvMax = Vector2((penX_ + w) / side, 1.0f - penY_ / side);
  g.visible = true;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  changed_ = true;
  return g;
}

Texture Font::texture() {
  Renderer* r = Screen::renderer();
  if (r == nullptr || side_ == 0) return {};
  // A different serial means the handle came from another renderer, so it is dropped without being
  // passed to this one's DestroyTexture.
  if (r->serial() != rendererSerial_) {
    texture_ = {};
    rendererSerial_ = r->serial();
    changed_ = true;
  }
  if (changed_) {
    if (texture_) r->DestroyTexture(texture_);
    texture_ = r->CreateTexture(side_, side_, pixels_);
    changed_ = false;
  }
  return texture_;
}

}  // namespace Engine
