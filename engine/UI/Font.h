#pragma once
// A TrueType font at one pixel size with its glyph atlas. Measuring (Advance, Kerning) needs no
// atlas; a glyph is rasterised (SDL2_ttf, no display needed) into the RGBA atlas (white,
// coverage in alpha) the first time GetGlyph asks for it, so a run that draws no text builds no
// atlas. The atlas starts small and doubles when full, up to ViewSettings::GlyphAtlasMaxSide;
// each growth moves every glyph's uv and bumps atlasVersion(), so meshes built before it must be
// built again. A glyph that no longer fits is reported once and drawn as nothing. Fonts are
// shared: Font::Get returns the same one for the same file and size, alive until the process
// ends. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Math/Vector.h"
#include "Render/Texture.h"

namespace Engine {

class Font {
 public:
  struct Glyph {
    // The glyph's box relative to the pen on the baseline, in pixels, y up.
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    float advance = 0.0f;
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
    bool visible = false;  // has pixels in the atlas
    // Its pixels in the atlas (from the atlas's top left), when visible.
    int atlasX = 0;
    int atlasY = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
  };

  // Null (with an error line) when the file cannot be read as a font.
  static std::shared_ptr<Font> Get(const std::string& path, int pixelSize);
  // The engine's default font at that size.
  static std::shared_ptr<Font> Default(int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  // The pen's advance after the glyph, in pixels, without rasterising it.
  float Advance(char32_t codepoint);
  float Kerning(char32_t left, char32_t right) const;
  // The glyph, rasterised into the atlas when first asked for. The reference stays valid until
  // the process ends; its uv until atlasVersion() changes.
  const Glyph& GetGlyph(char32_t codepoint);

  // The atlas's side in pixels; 0 before the first glyph with pixels.
  int atlasSide() const { return side_; }
  std::uint32_t atlasVersion() const { return atlasVersion_; }

  // The atlas as a texture of Screen::renderer(), made again after the atlas changed; none
  // without a renderer or before the first glyph with pixels.
  Texture texture();

 private:
  Font() = default;
  // Doubles the atlas, keeping every glyph's pixels where they are.
  void Grow();

  void* ttf_ = nullptr;  // TTF_Font
  int pixelSize_ = 0;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  int side_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, float> advances_;
  int penX_ = 1;
  int penY_ = 1;
  int rowHeight_ = 0;
  bool reportedFull_ = false;
  bool changed_ = true;
  std::uint32_t atlasVersion_ = 0;
  Texture texture_;
  std::uint64_t rendererSerial_ = 0;
};

}  // namespace Engine
