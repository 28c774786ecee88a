#pragma once
// An outline for a UI text, as a mesh modifier on the text's object. The engine's vertex has a
// single texture coordinate and its canvas draws without custom shaders, so the outline is
// built from geometry: before the glyphs, every triangle of the text is drawn four more times
// in OutlineColor, each copy moved by exactly OutlineWidth on x and on y (one copy per
// diagonal: (-w,-w), (-w,+w), (+w,+w), (+w,-w)) and sampling the glyph's own texture
// coordinates. The copies lie under the glyphs, so every glyph is ringed by OutlineWidth units
// of outline colour. The outline colour's alpha is scaled by each glyph vertex's alpha, so a
// fading text fades its outline too.
#include <array>

#include "Core/Script.h"
#include "Math/Color.h"
#include "Math/Vector.h"
#include "UI/MeshModifier.h"

class OutlineEx : public Engine::Script<OutlineEx>, public Engine::MeshModifier {
 public:
  static constexpr int DefaultWidth = 3;
  // The offsets of the copies, in units of OutlineWidth, in drawing order.
  static constexpr std::array<Engine::Vector2, 4> CopyDirections{
      Engine::Vector2{-1, -1}, Engine::Vector2{-1, 1}, Engine::Vector2{1, 1}, Engine::Vector2{1, -1}};

  OutlineEx() = default;
  OutlineEx(const OutlineEx&) = default;

  const Engine::Color& OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Engine::Color& color);
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int width);

  void ModifyMesh(Engine::Mesh& mesh) override;

 private:
  // Asks the graphic on this object to rebuild with the new settings.
  void Refresh();

  Engine::Color outlineColor_ = Engine::Colors::Black;
  int outlineWidth_ = DefaultWidth;
};
