#pragma once
// A TrueType font at one pixel size with its glyph atlas: glyphs are rasterised (SDL2_ttf, no
// display needed) into one RGBA atlas (white, coverage in alpha) the first time they are asked
// for, and the atlas becomes a texture of the current renderer when drawn. Fonts are shared:
// Font::Get returns the same one for the same file and size, alive until the process ends.
// A glyph that no longer fits the atlas is reported once and drawn as nothing. Main thread only.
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
  const Glyph& GetGlyph(char32_t codepoint);
  float Kerning(char32_t left, char32_t right) const;

  // The atlas as a texture of Screen::renderer(), made again after the atlas grew; none
  // without a renderer.
  Texture texture();

 private:
  Font() = default;

  void* ttf_ = nullptr;  // TTF_Font
  int pixelSize_ = 0;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  int side_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int penX_ = 1;
  int penY_ = 1;
  int rowHeight_ = 0;
  bool reportedFull_ = false;
  bool changed_ = true;
  Texture texture_;
  std::uint64_t rendererSerial_ = 0;
};

}  // namespace Engine
