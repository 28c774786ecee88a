#include "Framework/UI/OutlineEx.h"

#include <cstddef>
#include <vector>

#include "Core/GameObject.h"
#include "UI/Graphic.h"

void OutlineEx::SetOutlineColor(const Engine::Color& color) {
  outlineColor_ = color;
  Refresh();
}

void OutlineEx::SetOutlineWidth(int width) {
  outlineWidth_ = width;
  Refresh();
}

void OutlineEx::Refresh() {
  if (Engine::Graphic* graphic = gameObject()->GetComponent<Engine::Graphic>()) graphic->SetVerticesDirty();
}

void OutlineEx::ModifyMesh(Engine::Mesh& mesh) {
  if (mesh.vertices.empty()) return;
  const std::vector<Engine::Vertex> glyphs = std::move(mesh.vertices);
  const std::vector<int> glyphIndices = std::move(mesh.indices);
  const int count = static_cast<int>(glyphs.size());
  const float width = static_cast<float>(outlineWidth_);
  mesh.Clear();
  mesh.vertices.reserve(glyphs.size() * (CopyDirections.size() + 1));
  mesh.indices.reserve(glyphIndices.size() * (CopyDirections.size() + 1));
  auto append = [&](int base) {
    for (int i : glyphIndices) mesh.indices.push_back(base + i);
  };
  for (std::size_t copy = 0; copy < CopyDirections.size(); ++copy) {
    const Engine::Vector2 offset = CopyDirections[copy] * width;
    for (const Engine::Vertex& v : glyphs) {
      Engine::Color c = outlineColor_;
      c.a *= v.color.a;
      mesh.vertices.push_back(Engine::Vertex{v.position + offset, c, v.uv});
    }
    append(static_cast<int>(copy) * count);
  }
  mesh.vertices.insert(mesh.vertices.end(), glyphs.begin(), glyphs.end());
  append(static_cast<int>(CopyDirections.size()) * count);
}
