/*
 * Start requests the shader, and its arrival gives the graphic a new material, opens the extra
 * texture channels on the canvas and pushes colour and width. Separately, each mesh rebuild passes
 * through ModifyMesh, which grows the triangles by the same width. The material and the mesh must
 * agree on that width, so both setters update the material and ask for a rebuild.
 */
#include "Framework/UI/OutlineEx.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "Assets/AssetStore.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Framework/UI/OutlineShader.h"
#include "Framework/Utils/DebugUtils.h"
#include "Render/Material.h"
#include "UI/Canvas.h"
#include "UI/Graphic.h"

std::vector<Engine::UIVertex> OutlineEx::VertexBuffer;
const int OutlineEx::ColorPropertyId = Engine::Material::PropertyToID(OutlineShader::ColorProperty);
const int OutlineEx::WidthPropertyId = Engine::Material::PropertyToID(OutlineShader::WidthProperty);

namespace {

// Edges this short count as no direction at all.
constexpr float kShortestEdge = 1e-5f;

Engine::Vector2 UnitOrZero(Engine::Vector2 v) {
  const float length = glm::length(v);
  return length > kShortestEdge ? v / length : Engine::Vector2(0.0f);
}

// The texture change per unit moved along `edge`; none along an edge without length, whose
// ratio would be 0/0.
Engine::Vector2 PerUnit(Engine::Vector2 uvChange, Engine::Vector2 edge) {
  const float length = glm::length(edge);
  return length > kShortestEdge ? uvChange / length : Engine::Vector2(0.0f);
}

}  // namespace

OutlineEx::OutlineEx(const OutlineEx& other)
    : Script(other), MeshModifier(other), outlineColor_(other.outlineColor_), outlineWidth_(other.outlineWidth_) {}

void OutlineEx::SetOutlineColor(const Engine::Color& color) {
  outlineColor_ = color;
  PushMaterialParams();
}

void OutlineEx::SetOutlineWidth(int width) {
  outlineWidth_ = width;
  PushMaterialParams();
}

void OutlineEx::Start() {
  OutlineShader::Register();
  // The load may complete after this component is destroyed, so the callback holds a Ref and
  // checks it rather than using a bare this.
  const Engine::Ref<OutlineEx> self(this);
  shaderLoad_ = Engine::AssetStore::Load<Engine::Shader>(
      OutlineShader::Address, [self](std::shared_ptr<const Engine::Shader> shader) {
        OutlineEx* outline = self.Get();
        if (outline == nullptr) return;
        if (shader) {
          outline->ApplyShader(std::move(shader));
        } else {
          outline->shaderLoad_.Release();
        }
      });
}

void OutlineEx::OnDestroy() { shaderLoad_.Release(); }

void OutlineEx::ApplyShader(std::shared_ptr<const Engine::Shader> shader) {
  try {
    if (gameObject() == nullptr) return;
    Engine::Graphic* graphic = GetComponent<Engine::Graphic>();
    if (graphic == nullptr) return;
    graphic->SetMaterial(std::make_unique<Engine::Material>(std::move(shader)));
    Engine::Canvas* canvas = graphic->canvas();
    // The new material is already on the graphic here, so without a canvas it stays there, with
    // neither channels nor settings pushed.
    if (canvas == nullptr) throw std::runtime_error("OutlineEx: the text is on no canvas");
    // The shader reads each glyph's texture rectangle from these two channels. They are added to
    // the canvas's existing ones, which other graphics may need.
    for (Engine::ShaderChannels channel : {Engine::ShaderChannels::TexCoord1, Engine::ShaderChannels::TexCoord2}) {
      if (!Engine::HasChannel(canvas->additionalShaderChannels(), channel)) {
        canvas->SetAdditionalShaderChannels(canvas->additionalShaderChannels() | channel);
      }
    }
    PushMaterialParams();
  } catch (const std::exception& e) {
    DebugUtils::LogException(e);
  } catch (...) {
    DebugUtils::LogException(std::current_exception());
  }
}

void OutlineEx::PushMaterialParams() {
  Engine::Graphic* graphic = gameObject() != nullptr ? GetComponent<Engine::Graphic>() : nullptr;
  if (graphic == nullptr) return;
  if (Engine::Material* material = graphic->material()) {
    material->SetColor(ColorPropertyId, outlineColor_);
    material->SetInt(WidthPropertyId, outlineWidth_);
  }
  // The width is also built into the vertex positions, so a rebuild is needed even when there is
  // no material to update.
  graphic->SetVerticesDirty();
}

void OutlineEx::ModifyMesh(Engine::Mesh& mesh) {
  // The stream lists three vertices per triangle, so triangles share none and each can be moved on
  // its own. The mesh is cleared before the grown list goes back, or the original triangles would
  // remain.
  mesh.GetUIVertexStream(VertexBuffer);
  ProcessVertices(VertexBuffer);
  mesh.Clear();
  mesh.AddUIVertexTriangleStream(VertexBuffer);
}

void OutlineEx::ProcessVertices(std::vector<Engine::UIVertex>& vertices) const {
  const float width = static_cast<float>(outlineWidth_);
  for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
    Engine::UIVertex& a = vertices[i];
    Engine::UIVertex& b = vertices[i + 1];
    Engine::UIVertex& c = vertices[i + 2];
    const Engine::Vector2 p1(a.position), p2(b.position), p3(c.position);
    const Engine::Vector2 u1(a.uv0), u2(b.uv0), u3(c.uv0);
    const Engine::Vector2 lo = glm::min(glm::min(p1, p2), p3);
    const Engine::Vector2 hi = glm::max(glm::max(p1, p2), p3);
    // Half of a quad has the same bounding box as the whole, so both triangles get one centre and
    // their shared corners move alike. Corners (0,0), (0,10) and (20,10) give (10,5).
    const Engine::Vector2 centre = (lo + hi) * 0.5f;
    // These two edges are taken as the quad's sides, which leaves the diagonal to run from p3 back
    // to p1.
    const Engine::Vector2 e1 = p2 - p1;
    const Engine::Vector2 e2 = p3 - p2;
    const Engine::Vector2 d1 = UnitOrZero(e1);
    const Engine::Vector2 d2 = UnitOrZero(e2);
    // triX is the more nearly horizontal edge.
    const bool firstIsX = std::abs(d1.x) > std::abs(d2.x);
    const Engine::Vector2 triX = firstIsX ? e1 : e2;
    const Engine::Vector2 triY = firstIsX ? e2 : e1;
    const Engine::Vector2 uvX = firstIsX ? u2 - u1 : u3 - u2;
    const Engine::Vector2 uvY = firstIsX ? u3 - u2 : u2 - u1;
    const Engine::Vector2 uvMin = glm::min(glm::min(u1, u2), u3);
    const Engine::Vector2 uvMax = glm::max(glm::max(u1, u2), u3);
    for (Engine::UIVertex* v : {&a, &b, &c}) ExpandVertex(*v, width, centre, triX, triY, uvX, uvY, uvMin, uvMax);
  }
}

void OutlineEx::ExpandVertex(Engine::UIVertex& v, float width, Engine::Vector2 centre, Engine::Vector2 triX,
                             Engine::Vector2 triY, Engine::Vector2 uvX, Engine::Vector2 uvY, Engine::Vector2 uvMin,
                             Engine::Vector2 uvMax) {
  // Each corner moves away from the centre on both axes; one exactly on the centre line goes left
  // or down.
  const float offX = v.position.x > centre.x ? width : -width;
  const float offY = v.position.y > centre.y ? width : -width;
  v.position.x += offX;
  v.position.y += offY;
  // PerUnit divides by a length, which has no sign, so these signs restore the direction in which
  // each edge runs.
  const float sX = triX.x > 0.0f ? 1.0f : -1.0f;
  const float sY = triY.y > 0.0f ? 1.0f : -1.0f;
  // For an edge 20 long covering 0.1 to 0.3 in texture x, the rate is 0.01 per unit. Width 3 then
  // moves the left corner to 0.07 and the right one to 0.33.
  const Engine::Vector2 grow = PerUnit(uvX, triX) * offX * sX + PerUnit(uvY, triY) * offY * sY;
  v.uv0.x += grow.x;
  v.uv0.y += grow.y;
  v.uv1 = Engine::Vector4(uvMin.x, uvMin.y, 0.0f, 0.0f);
  v.uv2 = Engine::Vector4(uvMax.x, uvMax.y, 0.0f, 0.0f);
}
