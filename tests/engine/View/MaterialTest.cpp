#include "Render/Material.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets/AssetStore.h"
#include "Core/GameObject.h"
#include "Render/Mesh.h"
#include "Render/Shader.h"
#include "UI/Graphic.h"
#include "UI/MeshModifier.h"
#include "ViewTestSupport.h"

namespace EngineTests {
namespace {

using Engine::Color;
using Engine::Material;
using Engine::Mesh;
using Engine::Shader;
using Engine::ShaderChannels;
using Engine::UIVertex;
using Engine::Vector2;
using Engine::Vector4;
using Engine::Vertex;

Mesh OneQuad() {
  Mesh mesh;
  mesh.AddQuad({{0, 0}, Engine::Colors::Red, {0, 0}}, {{0, 10}, Engine::Colors::Green, {0, 1}},
               {{10, 10}, Engine::Colors::Blue, {1, 1}}, {{10, 0}, Engine::Colors::White, {1, 0}});
  return mesh;
}

TEST(MeshStreamTest, TheStreamHasEveryTrianglesVerticesInIndexOrderWithTheFlatDefaults) {
  const Mesh quad = OneQuad();
  std::vector<UIVertex> stream{UIVertex{}};  // cleared first
  quad.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  for (std::size_t k = 0; k < stream.size(); ++k) {
    const Vertex& v = quad.vertices[static_cast<std::size_t>(quad.indices[k])];
    EXPECT_EQ(stream[k].position, Engine::Vector3(v.position, 0));
    EXPECT_EQ(stream[k].color, v.color);
    EXPECT_EQ(stream[k].uv0, Vector4(v.uv, 0, 0));
    EXPECT_EQ(stream[k].normal, Engine::Vector3(0, 0, -1));
    EXPECT_EQ(stream[k].tangent, Vector4(1, 0, 0, -1));
    EXPECT_EQ(stream[k].uv1, Vector4(0));
  }
}

// Written back, a stream keeps its triangles and its channels 1 to 3; vertices that were there
// before read zeros in the channels, and a quad added later keeps them in step.
TEST(MeshStreamTest, AStreamWrittenBackKeepsItsTrianglesAndChannels) {
  Mesh mesh = OneQuad();
  std::vector<UIVertex> stream;
  mesh.GetUIVertexStream(stream);
  for (std::size_t k = 0; k < stream.size(); ++k) {
    stream[k].uv1 = Vector4(static_cast<float>(k), 1, 2, 3);
    stream[k].uv2 = Vector4(0, static_cast<float>(k), 0, 0);
    stream[k].uv3 = Vector4(0, 0, static_cast<float>(k), 0);
  }
  stream.push_back(UIVertex{});  // no triangle: dropped
  mesh.AddUIVertexTriangleStream(stream);
  ASSERT_EQ(mesh.vertexCount(), 4 + 6);
  ASSERT_EQ(mesh.indices.size(), 6u + 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(mesh.indices[static_cast<std::size_t>(6 + k)], 4 + k);
    const UIVertex& u = stream[static_cast<std::size_t>(k)];
    EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(4 + k)].position, Vector2(u.position));
    EXPECT_EQ(mesh.TexCoord(1, 4 + k), u.uv1);
    EXPECT_EQ(mesh.TexCoord(2, 4 + k), u.uv2);
    EXPECT_EQ(mesh.TexCoord(3, 4 + k), u.uv3);
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.TexCoord(1, k), Vector4(0));

  mesh.AddQuad({}, {}, {}, {});
  EXPECT_EQ(mesh.uv1.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.TexCoord(1, 9), stream[5].uv1);
  EXPECT_EQ(mesh.TexCoord(1, 10), Vector4(0));

  // A modifier that adds vertices without the channels leaves them out of step: zeros.
  mesh.vertices.push_back({});
  EXPECT_EQ(mesh.TexCoord(1, 9), Vector4(0));
  EXPECT_EQ(mesh.TexCoord(4, 0), Vector4(0));
  mesh.Clear();
  EXPECT_FALSE(mesh.hasExtraChannels());
}

// What the probe program saw of its last input.
struct Seen {
  std::vector<Vertex> vertices;
  std::vector<Vector4> channels[3];
  int runs = 0;
};
Seen seen;

const int kTint = Material::PropertyToID("_ProbeTint");
const int kShift = Material::PropertyToID("_ProbeShift");

// Draws every input triangle moved right by the shift property, in the tint property.
void Probe(const Engine::ShaderInput& in, Mesh& out) {
  ++seen.runs;
  seen.vertices = in.mesh.vertices;
  for (int c = 0; c < 3; ++c) {
    seen.channels[c].clear();
    for (int i = 0; i < in.mesh.vertexCount(); ++i) seen.channels[c].push_back(in.TexCoord(c + 1, i));
  }
  for (int index : in.mesh.indices) {
    Vertex v = in.mesh.vertices[static_cast<std::size_t>(index)];
    v.position.x += static_cast<float>(in.material.GetInt(kShift));
    v.color = in.material.GetColor(kTint);
    out.indices.push_back(out.vertexCount());
    out.vertices.push_back(v);
  }
}

// Gives every vertex known values in channels 1 to 3: (1, i), (2, i), (3, i).
class Channels : public Engine::Script<Channels>, public Engine::MeshModifier {
 public:
  void ModifyMesh(Mesh& mesh) override {
    for (std::vector<Vector4>* channel : {&mesh.uv1, &mesh.uv2, &mesh.uv3}) channel->clear();
    for (int i = 0; i < mesh.vertexCount(); ++i) {
      mesh.uv1.push_back(Vector4(1, i, 0, 0));
      mesh.uv2.push_back(Vector4(2, i, 0, 0));
      mesh.uv3.push_back(Vector4(3, i, 0, 0));
    }
  }
};

class MaterialTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    seen = {};
    canvas_ = MakeCanvas("canvas");
    graphic_ = MakeRect("graphic", canvas_->transform(), {100, 40})->gameObject()->AddComponent<Engine::Graphic>();
    graphic_->gameObject()->AddComponent<Channels>();
  }
  std::unique_ptr<Material> ProbeMaterial(int shift, Color tint) {
    auto material = std::make_unique<Material>(std::make_shared<const Shader>("probe", &Probe));
    material->SetInt(kShift, shift);
    material->SetColor(kTint, tint);
    return material;
  }
  Engine::Canvas* canvas_ = nullptr;
  Engine::Graphic* graphic_ = nullptr;
};

TEST_F(MaterialTest, PropertiesAreKeptByIdAndUnsetOnesReadAsZero) {
  EXPECT_EQ(Material::PropertyToID("_ProbeTint"), kTint);
  EXPECT_NE(kTint, kShift);
  EXPECT_GT(kTint, 0);
  Material material(std::make_shared<const Shader>("probe", &Probe));
  EXPECT_FALSE(material.HasProperty(kTint));
  EXPECT_EQ(material.GetColor(kTint), Engine::Colors::Clear);
  EXPECT_EQ(material.GetInt(kShift), 0);
  material.SetColor(kTint, Engine::Colors::Red);
  material.SetInt(kShift, 7);
  EXPECT_TRUE(material.HasProperty(kTint));
  EXPECT_EQ(material.GetColor(kTint), Engine::Colors::Red);
  EXPECT_EQ(material.GetInt(kShift), 7);
  EXPECT_THROW(Material(nullptr), std::invalid_argument);
  EXPECT_THROW(Shader("empty", nullptr), std::invalid_argument);
}

// Without a material the mesh is drawn as it is and no program runs; with one, what its shader
// makes of the mesh (in local space) is drawn instead, placed like the mesh.
TEST_F(MaterialTest, AGraphicWithAMaterialIsDrawnAsItsShaderTurnsIt) {
  // A copy: the next draw records over the renderer's frame.
  const auto plain = Draw();
  ASSERT_EQ(plain.batches.size(), 1u);
  const std::vector<Vertex> plainVertices = plain.batches[0].vertices;
  EXPECT_EQ(seen.runs, 0);

  graphic_->SetMaterial(ProbeMaterial(5, Engine::Colors::Green));
  const auto& shaded = Draw();
  EXPECT_EQ(seen.runs, 1);
  EXPECT_EQ(seen.vertices, graphic_->mesh().vertices);
  ASSERT_EQ(shaded.batches.size(), 1u);
  const auto& batch = shaded.batches[0];
  ASSERT_EQ(batch.vertices.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    const Vertex& was = plainVertices[static_cast<std::size_t>(plain.batches[0].indices[k])];
    EXPECT_EQ(batch.indices[k], static_cast<int>(k));
    EXPECT_EQ(batch.vertices[k].position, was.position + Vector2(5, 0));
    EXPECT_EQ(batch.vertices[k].color, Engine::Colors::Green);
  }

  // A clone draws with a copy of the material: changing one leaves the other.
  auto* clone = Engine::Object::Instantiate(graphic_, canvas_->gameObject());
  ASSERT_NE(clone->material(), nullptr);
  EXPECT_NE(clone->material(), graphic_->material());
  graphic_->material()->SetInt(kShift, 9);
  EXPECT_EQ(clone->material()->GetInt(kShift), 5);

  graphic_->SetMaterial(nullptr);
  clone->SetMaterial(nullptr);
  const int runs = seen.runs;
  EXPECT_EQ(Draw().batches[0].vertices.size(), 2 * plainVertices.size());
  EXPECT_EQ(seen.runs, runs);
}

// The program sees channels 1 to 3 only where the graphic's canvas passes them, else zeros.
TEST_F(MaterialTest, TheShaderSeesOnlyTheChannelsTheCanvasPasses) {
  graphic_->SetMaterial(ProbeMaterial(0, Engine::Colors::White));
  const std::vector<ShaderChannels> settings{ShaderChannels::None, ShaderChannels::TexCoord2,
                                             ShaderChannels::TexCoord1 | ShaderChannels::TexCoord3,
                                             ShaderChannels::TexCoord1 | ShaderChannels::TexCoord2 |
                                                 ShaderChannels::TexCoord3};
  const ShaderChannels flags[3]{ShaderChannels::TexCoord1, ShaderChannels::TexCoord2, ShaderChannels::TexCoord3};
  for (ShaderChannels passed : settings) {
    SCOPED_TRACE(static_cast<unsigned>(passed));
    canvas_->SetAdditionalShaderChannels(passed);
    Draw();
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(seen.channels[c].size(), 4u);
      for (int i = 0; i < 4; ++i) {
        const Vector4 expected = Engine::HasChannel(passed, flags[c]) ? Vector4(c + 1, i, 0, 0) : Vector4(0);
        EXPECT_EQ(seen.channels[c][static_cast<std::size_t>(i)], expected) << "channel " << c + 1 << " vertex " << i;
      }
    }
  }
}

// A program that throws is reported to the log and the mesh is drawn as it is.
TEST_F(MaterialTest, AShaderThatThrowsDrawsTheMeshAsItIs) {
  const std::vector<Vertex> plain = Draw().batches[0].vertices;
  graphic_->SetMaterial(std::make_unique<Material>(std::make_shared<const Shader>(
      "broken", [](const Engine::ShaderInput&, Mesh& out) {
        out.vertices.push_back({});
        throw std::runtime_error("broken program");
      })));
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].vertices, plain);
  EXPECT_EQ(Count(Engine::LogType::Exception), 1);
}

// A built-in shader loads by its address through the asset store, completing in the next
// frame; an address without a program fails with null.
TEST_F(MaterialTest, ABuiltInShaderLoadsByItsAddressInTheNextFrame) {
  Shader::RegisterBuiltIn("Shaders/Probe.shader", &Probe);
  EXPECT_TRUE(Shader::IsBuiltIn("Shaders/Probe.shader"));
  std::shared_ptr<const Shader> loaded;
  int completions = 0;
  auto handle = Engine::AssetStore::Load<Shader>("Shaders/Probe.shader", [&](std::shared_ptr<const Shader> s) {
    loaded = std::move(s);
    ++completions;
  });
  EXPECT_FALSE(handle.IsDone());
  Frames(1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "Shaders/Probe.shader");
  EXPECT_EQ(handle.Asset(), loaded);
  Mesh out;
  Material material(loaded);
  loaded->Run({OneQuad(), material}, out);
  EXPECT_EQ(out.vertexCount(), 6);

  bool failed = false;
  auto missing = Engine::AssetStore::Load<Shader>("Shaders/Nothing.shader",
                                                  [&](std::shared_ptr<const Shader> s) { failed = s == nullptr; });
  Frames(1);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(missing.IsDone());
  EXPECT_EQ(missing.Asset(), nullptr);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace EngineTests
