#pragma once
// An outline for a UI text, as a mesh modifier on the text's object. Every glyph's quad is
// enlarged by OutlineWidth on each side, its texture coordinates grown in proportion, and the
// glyph's unexpanded texture rectangle is handed on in texture channels 1 (lower corner) and 2
// (upper corner) to the outline shader (OutlineShader), which draws the glyph ringed with
// OutlineColor. The shader is loaded when the component starts and set as the text's material;
// until the load completes, or for good when it fails, the text draws the enlarged quads with
// its own material. VertexBuffer is one scratch list shared by every instance (main thread).
#include <memory>
#include <vector>

#include "Assets/AssetHandle.h"
#include "Core/Script.h"
#include "Math/Color.h"
#include "Math/Vector.h"
#include "Render/Shader.h"
#include "Render/UIVertex.h"
#include "UI/MeshModifier.h"

class OutlineEx : public Engine::Script<OutlineEx>, public Engine::MeshModifier {
 public:
  static constexpr int DefaultWidth = 3;

  static std::vector<Engine::UIVertex> VertexBuffer;
  // The material property ids of the outline colour and width.
  static const int ColorPropertyId;
  static const int WidthPropertyId;

  OutlineEx() = default;
  // A clone loads the shader for itself when it starts.
  OutlineEx(const OutlineEx& other);

  const Engine::Color& OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Engine::Color& color);
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int width);

  // Gives the text a new material made from `shader`, has its canvas pass texture channels 1
  // and 2, and pushes the settings; a failure is reported through DebugUtils and dropped.
  void ApplyShader(std::shared_ptr<const Engine::Shader> shader);
  // The outline colour and width to the text's material (when it has one), and a rebuild.
  void PushMaterialParams();

  void ModifyMesh(Engine::Mesh& mesh) override;
  // Enlarges every triangle (three vertices each) of `vertices` in place.
  void ProcessVertices(std::vector<Engine::UIVertex>& vertices) const;
  static void ExpandVertex(Engine::UIVertex& v, float width, Engine::Vector2 centre, Engine::Vector2 triX,
                           Engine::Vector2 triY, Engine::Vector2 uvX, Engine::Vector2 uvY, Engine::Vector2 uvMin,
                           Engine::Vector2 uvMax);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Color outlineColor_ = Engine::Colors::Black;
  int outlineWidth_ = DefaultWidth;
  Engine::AssetHandle<Engine::Shader> shaderLoad_;
};
