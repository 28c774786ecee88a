#pragma once
// Triangles to draw: vertices and, three per triangle, indices into them. Graphics fill one
// when they rebuild; the canvas joins them into draw batches. Indices are int, as the back end
// takes them. Texture channels 1 to 3 (uv1..uv3, for a material's shader; channel 0 is
// Vertex::uv) are parallel arrays that ordinary graphics leave empty: a channel is either empty
// or holds one value per vertex, and an empty one reads as zeros.
#include <vector>

#include "Render/UIVertex.h"
#include "Render/Vertex.h"

namespace Engine {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Vector4> uv1;
  std::vector<Vector4> uv2;
  std::vector<Vector4> uv3;

  void Clear() {
    vertices.clear();
    indices.clear();
    uv1.clear();
    uv2.clear();
    uv3.clear();
  }
  // Adds a quad from four vertices in order lower-left, upper-left, upper-right, lower-right.
  // Channels in use get zeros for it.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  bool hasExtraChannels() const { return !uv1.empty() || !uv2.empty() || !uv3.empty(); }
  // Texture channel 1, 2 or 3 of a vertex; zeros when the channel is empty or out of step
  // with the vertices (a modifier that added vertices without it).
  Vector4 TexCoord(int channel, int vertex) const;

  // Every triangle's three vertices in index order (so 3 per triangle) into `stream`, which is
  // cleared first.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Appends `stream` as triangles, three vertices each (a trailing one or two are dropped),
  // keeping channels 1 to 3.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
};

}  // namespace Engine
