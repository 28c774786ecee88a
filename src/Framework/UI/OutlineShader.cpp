#include "Framework/UI/OutlineShader.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Render/Material.h"

namespace {

using Engine::Vector2;
using Engine::Vertex;

// The triangle with every texture coordinate moved into [lo, hi] and its position moved with
// it, along the triangle's own map from texture to position. For a grown glyph quad's triangle
// this is the glyph's own triangle, so the glyph is drawn on the very triangles it has without
// the outline. False when the triangle maps no area of the texture.
bool Unexpanded(std::array<Vertex, 3>& t, Vector2 lo, Vector2 hi) {
  const glm::dvec2 du1(t[1].uv - t[0].uv), du2(t[2].uv - t[0].uv);
  const double det = du1.x * du2.y - du1.y * du2.x;
  if (std::abs(det) < 1e-12) return false;
  const glm::dvec2 dp1(t[1].position - t[0].position), dp2(t[2].position - t[0].position);
  // Position change per texture change: [dp1 dp2] times the inverse of [du1 du2].
  const glm::dmat2 perUv = glm::dmat2(dp1, dp2) * glm::dmat2(du2.y / det, -du1.y / det, -du2.x / det, du1.x / det);
  for (Vertex& v : t) {
    const Vector2 clamped = glm::clamp(v.uv, lo, hi);
    v.position += Vector2(perUv * glm::dvec2(clamped - v.uv));
    v.uv = clamped;
  }
  return true;
}

}  // namespace

void OutlineShader::Register() {
  if (!Engine::Shader::IsBuiltIn(Address)) Engine::Shader::RegisterBuiltIn(Address, &OutlineShader::Draw);
}

void OutlineShader::Draw(const Engine::ShaderInput& input, Engine::Mesh& out) {
  static const int colorId = Engine::Material::PropertyToID(ColorProperty);
  static const int widthId = Engine::Material::PropertyToID(WidthProperty);
  const Engine::Color outline = input.material.GetColor(colorId);
  const float width = static_cast<float>(input.material.GetInt(widthId));
  const Engine::Mesh& mesh = input.mesh;

  // Scratch kept between draws: the program runs for every outlined text on every frame.
  static std::vector<Vertex> glyphs;
  glyphs.clear();
  glyphs.reserve(mesh.indices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::array<Vertex, 3> t;
    for (std::size_t k = 0; k < 3; ++k) t[k] = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + k])];
    const int first = mesh.indices[i];
    if (!Unexpanded(t, Vector2(input.TexCoord(1, first)), Vector2(input.TexCoord(2, first)))) continue;
    glyphs.insert(glyphs.end(), t.begin(), t.end());
  }

  out.vertices.reserve(glyphs.size() * (CopyDirections.size() + 1));
  out.indices.reserve(out.vertices.capacity());
  auto addAll = [&](Vector2 offset, const Engine::Color* tint) {
    for (Vertex v : glyphs) {
      v.position += offset;
      if (tint != nullptr) v.color = Engine::WithAlpha(*tint, tint->a * v.color.a);
      out.indices.push_back(out.vertexCount());
      out.vertices.push_back(v);
    }
  };
  for (const Vector2& direction : CopyDirections) addAll(direction * width, &outline);
  addAll(Vector2(0.0f), nullptr);
}
