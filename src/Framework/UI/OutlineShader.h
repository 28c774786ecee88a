#pragma once
// The outline shader of texts (OutlineEx's material), a built-in shader program at Address.
// Each triangle of a grown glyph quad has its texture coordinates clamped to the glyph's
// unexpanded texture rectangle (lower corner in texture channel 1, upper corner in channel 2)
// and its corners moved with them, which gives back the glyph's own triangle, so nothing is
// sampled outside the glyph. It then draws four copies of every glyph, each moved by the width
// property on x and on y (one per diagonal, CopyDirections), in the colour property with the
// glyph vertex's alpha times the colour's, and all the glyphs on top in their own colours: every
// glyph is ringed by the width in outline colour and no outline covers a neighbouring glyph.
// Register (idempotent) before loading it.
#include <array>

#include "Math/Vector.h"
#include "Render/Mesh.h"
#include "Render/Shader.h"

class OutlineShader {
 public:
  static constexpr const char* Address = "Shaders/OutlineEx.shader";
  static constexpr const char* ColorProperty = "_OutlineColor";
  static constexpr const char* WidthProperty = "_OutlineWidth";
  // The offsets of the copies, in units of the width, in drawing order.
  static constexpr std::array<Engine::Vector2, 4> CopyDirections{
      Engine::Vector2{-1, -1}, Engine::Vector2{-1, 1}, Engine::Vector2{1, 1}, Engine::Vector2{1, -1}};

  static void Register();
  // The program: see above. `input` carries the expanded glyph triangles.

  static void Draw(const Engine::ShaderInput& input, Engine::Mesh& out);
};
