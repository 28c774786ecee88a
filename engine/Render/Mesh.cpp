/*
 * Builds triangle lists and converts them to and from flat streams of three vertices per triangle,
 * keeping the extra texture channels in step with the vertices.
 */
#include "Render/Mesh.h"

#include <cstddef>

namespace Engine {

namespace {

// Keeps a channel in use one value per vertex.
void Pad(std::vector<Vector4>& channel, std::size_t count) {
  // An empty channel stays empty, since that already reads as zeros.
  if (!channel.empty()) channel.resize(count, Vector4(0.0f));
}

}  // namespace

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Taken before the insert: with 4 vertices present, the triangles are 4, 5, 6 and 6, 7, 4.
  const int first = vertexCount();
  vertices.insert(vertices.end(), {a, b, c, d});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
  if (hasExtraChannels()) {
    Pad(uv1, vertices.size());
    Pad(uv2, vertices.size());
    Pad(uv3, vertices.size());
  }
}

Vector4 Mesh::TexCoord(int channel, int vertex) const {
  const std::vector<Vector4>* values = channel == 1 ? &uv1 : channel == 2 ? &uv2 : channel == 3 ? &uv3 : nullptr;
  // A channel number outside 1 to 3 leaves `values` null and reads as zeros too.
  if (values == nullptr || values->size() != vertices.size() || vertex < 0 || vertex >= vertexCount()) {
    return Vector4(0.0f);
  }
  return (*values)[static_cast<std::size_t>(vertex)];
}

void Mesh::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices.size());
  // Shared vertices are repeated, so a quad's 4 vertices become 6 entries.
  for (int index : indices) {
    const Vertex& v = vertices[static_cast<std::size_t>(index)];
    UIVertex u;
    u.position = Vector3(v.position, 0.0f);
    u.color = v.color;
    u.uv0 = Vector4(v.uv, 0.0f, 0.0f);
    u.uv1 = TexCoord(1, index);
    u.uv2 = TexCoord(2, index);
    u.uv3 = TexCoord(3, index);
    stream.push_back(u);
  }
}

void Mesh::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // A stream of 8 entries gives 8 - 2 = 6, two whole triangles.
  const std::size_t count = stream.size() - stream.size() % 3;
  // Earlier vertices without the channels read as zeros in them.
  uv1.resize(vertices.size(), Vector4(0.0f));
  uv2.resize(vertices.size(), Vector4(0.0f));
  uv3.resize(vertices.size(), Vector4(0.0f));
  vertices.reserve(vertices.size() + count);
  indices.reserve(indices.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const UIVertex& u = stream[i];
    // Read before the push, so the index names the vertex about to be added.
    indices.push_back(vertexCount());
    vertices.push_back(Vertex{Vector2(u.position), u.color, Vector2(u.uv0)});
    uv1.push_back(u.uv1);
    uv2.push_back(u.uv2);
    uv3.push_back(u.uv3);
  }
}

}  // namespace Engine
