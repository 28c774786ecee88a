#pragma once
// A graphic that draws a string (UTF-8) in one font, size and colour, laid out in its rect:
// lines break at '\n' and, when wrapping, between words that would pass the rect's width (a
// word longer than the width stays whole); lines are aligned by `alignment` (trailing spaces
// take no room) and may overflow the rect. fontSize is in canvas units; the glyphs are
// rasterised at the size they are shown on screen (fontSize times the root canvas's pixels per
// unit) and, where the text is drawn unrotated at that scale, each line starts on a whole
// pixel, so glyph texels meet screen pixels one to one. The mesh is built again when that scale,
// the font's atlas or the text's sub-pixel place on screen changes. Each visible glyph is one
// quad (four vertices, lower-left first) in the mesh, so mesh modifiers can work per glyph.
// preferredWidth is the widest line unwrapped, preferredHeight the height of the lines as
// wrapped at the current width.
#include <cstdint>
#include <memory>
#include <string>

#include "Render/ViewSettings.h"
#include "UI/Font.h"
#include "UI/Graphic.h"
#include "UI/TextAnchor.h"

namespace Engine {

class Text : public Script<Text, Graphic> {
 public:
  Text() = default;
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  // A TrueType file; the engine's default font when empty.
  const std::string& fontPath() const { return fontPath_; }
  void SetFontPath(std::string path);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool wrapping() const { return wrapping_; }
  void SetWrapping(bool wrap);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  float preferredWidth();
  float preferredHeight();
  // Screen pixels per canvas unit where the text is drawn (1 outside a canvas).
  float pixelScale() const;
  // The font the glyphs come from at the current pixel scale; null when it cannot be read.
  Font* font() const;

  Texture mainTexture() const override;

 protected:
  void OnPopulateMesh(Mesh& mesh) override;
  bool MeshOutdated() const override;

 private:
  struct Placement;
  Font* FontAt(float scale) const;
  Placement PlaceAt(float scale) const;
  // Where the local origin lands on screen and whether local units map to screen pixels
  // unrotated at `scale`.
  bool ScreenOrigin(float scale, Vector2& origin) const;
  // Lays the text out at `width` (no limit when not wrapping or negative); `mesh` may be null.
  Vector2 Layout(float width, const Rect* rect, Mesh* mesh, const Placement& place) const;

  std::string text_;
  int fontSize_ = ViewSettings::DefaultFontSize;
  std::string fontPath_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrapping_ = true;
  float lineSpacing_ = 1.0f;
  mutable std::shared_ptr<Font> font_;
  // What the mesh was built for.
  float builtScale_ = 0.0f;
  std::uint32_t builtAtlas_ = 0;
  bool builtSnapped_ = false;
  Vector2 builtOrigin_{0.0f};
};

}  // namespace Engine
