#pragma once
// Triangles to draw: vertices and, three per triangle, indices into them. Graphics fill one
// when they rebuild; the canvas joins them into draw batches. Indices are int, as the back end
// takes them.
#include <vector>

#include "Render/Vertex.h"

namespace Engine {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Adds a quad from four vertices in order lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
};

}  // namespace Engine
