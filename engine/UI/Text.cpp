/*
 * Lays out a string as lines of textured glyph quads, with glyphs rasterised at the size they have
 * on screen. pixelScale measures screen pixels per canvas unit, PlaceAt picks the font and the
 * size of a glyph pixel from it, and Layout breaks the lines and either measures them or fills the
 * mesh. OnPopulateMesh records the scale, origin and atlas version it built with, and MeshOutdated
 * compares them with the present ones. The setters only mark the vertices dirty, and the cached
 * font is fetched again when next needed.
 */
#include "UI/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Core/GameObject.h"
#include "Runtime/Utf8.h"
#include "UI/Canvas.h"

namespace Engine {

namespace {

// The indices count decoded codepoints, not bytes of the UTF-8 text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last codepoint drawn
  float width = 0.0f;   // up to the end of its last glyph that is not a space
};

// The topmost canvas above (or on) the object; null outside a canvas.
const Canvas* RootCanvas(const GameObject* go) {
  const Canvas* root = nullptr;
  for (; go != nullptr; go = go->parent()) {
    if (const Canvas* c = go->GetComponent<Canvas>()) root = c;
  }
  return root;
}

int PixelSize(int fontSize, float scale) {
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 512);
}

// Compares only the fractions: (10.25, 3.5) and (42.25, 7.5) match, so a text moved by whole
// pixels keeps its snapped mesh.
bool SameSubpixel(Vector2 a, Vector2 b) {
  const Vector2 d = (a - glm::floor(a)) - (b - glm::floor(b));
  return std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f;
}

}  // namespace

// How the layout maps to the screen: glyph pixels per canvas unit and, when snapping, the
// screen position of the local origin.
struct Text::Placement {
  Font* font = nullptr;
  float scale = 1.0f;
  float unit = 1.0f;  // canvas units per glyph pixel: 1 / scale unless the size was clamped
  bool snap = false;
  Vector2 origin{0.0f};
};

Text::Placement Text::PlaceAt(float scale) const {
  Placement place;
  place.scale = scale;
  place.font = FontAt(scale);
  const float wanted = static_cast<float>(fontSize_) * scale;
  const int size = PixelSize(fontSize_, scale);
  // A difference of up to half a pixel is plain rounding, and 1 / scale then keeps one texel on
  // one screen pixel at a slightly different text size. Beyond that the size was clamped, and the
  // quads are stretched to keep the wanted size: font size 350 at scale 2 wants 700, gets 512, and
  // the unit is 350 / 512.
  place.unit = std::abs(wanted - static_cast<float>(size)) <= 0.5f ? 1.0f / scale : static_cast<float>(fontSize_) / static_cast<float>(size);
  return place;
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
}
void Text::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  font_.reset();
  SetVerticesDirty();
}
void Text::SetFontPath(std::string path) {
  fontPath_ = std::move(path);
  // FontAt compares only the pixel size, so without the reset a font from the old path would stay
  // in use.
  font_.reset();
  SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  SetVerticesDirty();
}
void Text::SetWrapping(bool wrap) {
  wrapping_ = wrap;
  SetVerticesDirty();
}
void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  SetVerticesDirty();
}

float Text::pixelScale() const {
  const Canvas* root = gameObject() != nullptr ? RootCanvas(gameObject()) : nullptr;
  if (root == nullptr) return 1.0f;
  // Screen and camera space fit the reference into the screen.
  if (root->renderMode() != CanvasRenderMode::WorldSpace) return root->scaleFactor();
  // A world canvas: one unit of its local x axis as seen on screen.
  const Matrix4x4& m = root->transform()->localToWorldMatrix();
  const Vector2 o = root->WorldToScreenPoint(Vector3(m * Vector4(0, 0, 0, 1)));
  const Vector2 x = root->WorldToScreenPoint(Vector3(m * Vector4(1, 0, 0, 1)));
  const float s = glm::length(x - o);
  // An axis seen end-on or a failed projection falls back to 1, because PlaceAt divides by the
  // scale.
  return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

Font* Text::FontAt(float scale) const {
  const int size = PixelSize(fontSize_, scale);
  if (!font_ || font_->pixelSize() != size) {
    font_ = fontPath_.empty() ? Font::Default(size) : Font::Get(fontPath_, size);
  }
  return font_.get();
}

Font* Text::font() const { return FontAt(pixelScale()); }

Texture Text::mainTexture() const {
  // While a font is held its texture is used as it is, without measuring the scale again.
  Font* f = font_ ? font_.get() : font();
  return f != nullptr ? f->texture() : Texture{};
}

// Projects the local origin and one unit along each axis. True only when the text is upright, not
// mirrored, and scaled by `scale` on both axes to within a thousandth of it; any rotation or
// perspective beyond that rules out snapping. `origin` is written even when the answer is false,
// provided there is a canvas.
bool Text::ScreenOrigin(float scale, Vector2& origin) const {
  const Canvas* root = RootCanvas(gameObject());
  if (root == nullptr) return false;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  auto screen = [&](float x, float y) { return root->WorldToScreenPoint(Vector3(m * Vector4(x, y, 0, 1))); };
  origin = screen(0, 0);
  const Vector2 ex = screen(1, 0) - origin;
  const Vector2 ey = screen(0, 1) - origin;
  const float eps = 1e-3f * scale;
  return std::abs(ex.y) < eps && std::abs(ey.x) < eps && std::abs(ex.x - scale) < eps && std::abs(ey.y - scale) < eps;
}

float Text::preferredWidth() { return Layout(-1.0f, nullptr, nullptr, PlaceAt(pixelScale())).x; }

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  // With wrapping the height depends on the rect's current width, so set the width before asking.
  return Layout(rt != nullptr && wrapping_ ? rt->rect().width : -1.0f, nullptr, nullptr, PlaceAt(pixelScale())).y;
}

// Returns the size of the text in canvas units and adds quads only when both `rect` and `mesh` are
// given. A negative width means no wrapping.
Vector2 Text::Layout(float width, const Rect* rect, Mesh* mesh, const Placement& place) const {
  Font* f = place.font;
  if (f == nullptr || text_.empty()) return Vector2(0.0f);
  const float unit = place.unit;
  const std::u32string cps = Utf8::Decode(text_);
  auto advance = [&](std::size_t i) {
    float a = f->Advance(cps[i]);
    if (i + 1 < cps.size()) a += f->Kerning(cps[i], cps[i + 1]);
    return a * unit;
  };
  const bool limit = wrapping_ && width >= 0.0f;
  std::vector<Line> lines;
  Line line;
  float pen = 0.0f;
  float ink = 0.0f;  // the pen after the line's last glyph that is not a space
  std::size_t wordStart = 0;
  float wordStartPen = 0.0f;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U'\n') {
      line.end = i;
      line.width = ink;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0.0f};
      pen = 0.0f;
      ink = 0.0f;
      wordStart = i + 1;
      wordStartPen = 0.0f;
      continue;
    }
    if (c == U' ') {
      wordStart = i + 1;
      wordStartPen = pen + advance(i);
    }
    const float next = pen + advance(i);
    // Breaks only if the line holds something before the current word, so a single word wider than
    // the limit runs over it instead of being split. With advances of 1 and width 3, "ab cd"
    // breaks at c: the first line is "ab", width 2.
    if (limit && c != U' ' && next > width && wordStart > line.begin) {
      // Break before the current word; the spaces before it are dropped.
      std::size_t end = wordStart;
      while (end > line.begin && cps[end - 1] == U' ') --end;
      float w = 0.0f;
      for (std::size_t k = line.begin; k < end; ++k) w += advance(k);
      line.end = end;
      line.width = w;
      lines.push_back(line);
      line = Line{wordStart, wordStart, 0.0f};
      // Carries over the part of the word already passed, so the loop need not go back. In "ab
      // cde" at width 4 the break comes at d, where next is 5 and the word began at 3: the pen
      // becomes 2, the width of "cd".
      pen = next - wordStartPen;
      ink = pen;
      wordStartPen = 0.0f;
      continue;
    }
    pen = next;
    if (c != U' ') ink = pen;
  }
  // The last line is added even when empty, so "a\n" counts as two lines in the height.
  line.end = cps.size();
  line.width = ink;
  lines.push_back(line);

  const float lineHeight = f->lineHeight() * unit * lineSpacing_;
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const Vector2 size(widest, lineHeight * static_cast<float>(lines.size()));
  if (mesh == nullptr || rect == nullptr) return size;

  // A local coordinate moved to the nearest whole screen pixel along one axis.
  auto snap = [&](float local, int axis) {
    if (!place.snap) return local;
    // Rounds on the screen and converts back: with origin 10.3, scale 2 and unit 0.5, local 5
    // falls on 20.3, rounds to 20 and returns 4.85.
    return (std::round(place.origin[axis] + local * place.scale) - place.origin[axis]) * unit;
  };
  // Relies on the order of the TextAnchor values, three columns to a row: 5 gives column 2 and row
  // 1, right-aligned and centred vertically.
  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  // The top edge of the whole block of lines. In a rect from 0 to 100, a centred block 40 high
  // starts at 70 and ends at 30.
  const float top = row == 0 ? rect->y + rect->height
                    : row == 1 ? rect->y + (rect->height + size.y) * 0.5f
                               : rect->y + size.y;
  const Color c = color();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    float x = column == 0 ? rect->x : column == 1 ? rect->x + (rect->width - l.width) * 0.5f : rect->x + rect->width - l.width;
    x = snap(x, 0);
    const float baseline = snap(top - f->ascent() * unit - lineHeight * static_cast<float>(n), 1);
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Font::Glyph& g = f->GetGlyph(cps[i]);
      if (g.visible) {
        const Vector2 lo(x + g.min.x * unit, baseline + g.min.y * unit);
        const Vector2 hi(x + g.max.x * unit, baseline + g.max.y * unit);
        mesh->AddQuad({lo, c, g.uvMin}, {{lo.x, hi.y}, c, {g.uvMin.x, g.uvMax.y}}, {hi, c, g.uvMax},
                      {{hi.x, lo.y}, c, {g.uvMax.x, g.uvMin.y}});
      }
      x += advance(i);
    }
  }
  return size;
}

void Text::OnPopulateMesh(Mesh& mesh) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt != nullptr ? rt->rect() : Rect{};
  Placement place = PlaceAt(pixelScale());
  // Whole pixels only where a glyph texel is one screen pixel.
  place.snap = std::abs(place.unit * place.scale - 1.0f) < 1e-5f && ScreenOrigin(place.scale, place.origin);
  // Recorded before the font check, so that a text without a font does not count as outdated each
  // time it is asked.
  builtScale_ = place.scale;
  builtSnapped_ = place.snap;
  builtOrigin_ = place.origin;
  if (place.font == nullptr) return;
  // Every glyph first: one that grows the atlas moves the uv of those before it.
  for (char32_t cp : Utf8::Decode(text_)) {
    if (cp != U'\n') place.font->GetGlyph(cp);
  }
  // Read after the glyphs are loaded; read earlier, a version raised by this very text would make
  // the new mesh look outdated.
  builtAtlas_ = place.font->atlasVersion();
  Layout(r.width, &r, &mesh, place);
}

bool Text::MeshOutdated() const {
  const float scale = pixelScale();
  if (scale != builtScale_) return true;
  if (font_ && font_->atlasVersion() != builtAtlas_) return true;
  // An unsnapped mesh does not depend on where its origin falls on the pixel grid, so moving it
  // needs no rebuild.
  if (!builtSnapped_) return false;
  Vector2 origin;
  return !ScreenOrigin(scale, origin) || !SameSubpixel(origin, builtOrigin_);
}

}  // namespace Engine
