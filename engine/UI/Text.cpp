#include "UI/Text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/Utf8.h"

namespace Engine {

namespace {

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last codepoint drawn
  float width = 0.0f;
};

}  // namespace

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

Font* Text::font() const {
  if (!font_) font_ = fontPath_.empty() ? Font::Default(fontSize_) : Font::Get(fontPath_, fontSize_);
  return font_.get();
}

Texture Text::mainTexture() const {
  Font* f = font();
  return f != nullptr ? f->texture() : Texture{};
}

float Text::preferredWidth() { return Layout(-1.0f, nullptr, nullptr).x; }

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  return Layout(rt != nullptr && wrapping_ ? rt->rect().width : -1.0f, nullptr, nullptr).y;
}

Vector2 Text::Layout(float width, const Rect* rect, Mesh* mesh) const {
  Font* f = font();
  if (f == nullptr || text_.empty()) return Vector2(0.0f);
  const std::u32string cps = Utf8::Decode(text_);
  auto advance = [&](std::size_t i) {
    float a = f->GetGlyph(cps[i]).advance;
    if (i + 1 < cps.size()) a += f->Kerning(cps[i], cps[i + 1]);
    return a;
  };
  const bool limit = wrapping_ && width >= 0.0f;
  std::vector<Line> lines;
  Line line;
  float pen = 0.0f;
  std::size_t wordStart = 0;
  float wordStartPen = 0.0f;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U'\n') {
      line.end = i;
      line.width = pen;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0.0f};
      pen = 0.0f;
      wordStart = i + 1;
      wordStartPen = 0.0f;
      continue;
    }
    if (c == U' ') {
      wordStart = i + 1;
      wordStartPen = pen + advance(i);
    }
    const float next = pen + advance(i);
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
      pen = next - wordStartPen;
      wordStartPen = 0.0f;
      continue;
    }
    pen = next;
  }
  line.end = cps.size();
  line.width = pen;
  lines.push_back(line);

  const float lineHeight = f->lineHeight() * lineSpacing_;
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const Vector2 size(widest, lineHeight * static_cast<float>(lines.size()));
  if (mesh == nullptr || rect == nullptr) return size;

  const int column = static_cast<int>(alignment_) % 3;
  const int row = static_cast<int>(alignment_) / 3;
  const float top = row == 0 ? rect->y + rect->height
                    : row == 1 ? rect->y + (rect->height + size.y) * 0.5f
                               : rect->y + size.y;
  const Color c = color();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    float x = column == 0 ? rect->x : column == 1 ? rect->x + (rect->width - l.width) * 0.5f : rect->x + rect->width - l.width;
    const float baseline = top - f->ascent() - lineHeight * static_cast<float>(n);
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Font::Glyph& g = f->GetGlyph(cps[i]);
      if (g.visible) {
        const Vector2 lo(x + g.min.x, baseline + g.min.y);
        const Vector2 hi(x + g.max.x, baseline + g.max.y);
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
  Layout(r.width, &r, &mesh);
}

}  // namespace Engine
