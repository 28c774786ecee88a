#include "Render/Mesh.h"

namespace Engine {

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const int first = vertexCount();
  vertices.insert(vertices.end(), {a, b, c, d});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

}  // namespace Engine
