#pragma once
// One vertex of a graphic's triangle stream as a mesh modifier sees it (Mesh::GetUIVertexStream):
// position, normal, tangent, colour and four texture channels of four components. The canvas
// draws flat, so a mesh keeps the position's x and y, the colour, the first channel's x and y
// (Vertex::uv) and channels 1 to 3 whole; z, the normal, the tangent and the first channel's z
// and w read as these defaults.
#include "Math/Color.h"

namespace Engine {

struct UIVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color color = Colors::White;
  Vector4 uv0{0.0f};
  Vector4 uv1{0.0f};
  Vector4 uv2{0.0f};
  Vector4 uv3{0.0f};

  bool operator==(const UIVertex&) const = default;
};

}  // namespace Engine
