#include "Framework/UI/OutlineEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Assets/AssetStore.h"
#include "Framework/UI/OutlineShader.h"
#include "Render/Material.h"
#include "Render/Shader.h"
#include "UI/Text.h"
#include "UIScreenFixture.h"

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::UIVertex;
using Engine::Vector2;
using Engine::Vector4;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kEps = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << where;
  EXPECT_NEAR(actual.y, expected.y, kEps) << where;
}

class OutlineExTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    text_ = MakeRect("Title", {0, 0}, {400, 100})->gameObject()->AddComponent<Engine::Text>();
    text_->SetText("Sale!");
    text_->SetColor(Color{1, 1, 1, 0.5f});
    outline_ = text_->gameObject()->AddComponent<OutlineEx>();
  }
  void TearDown() override {
    UIScreenFixture::TearDown();
    Engine::AssetStore::RegisterLoader<Engine::Shader>(Engine::Shader::DefaultLoader());
  }
  // The text's own mesh, as drawn without the outline.
  Mesh Plain() {
    outline_->SetEnabled(false);
    Mesh plain = text_->mesh();
    outline_->SetEnabled(true);
    return plain;
  }
  // Drawn vertices of the last frame in `color`.
  int DrawnIn(const Color& color) const {
    int n = 0;
    for (const auto& batch : renderer_.lastFrame().batches) {
      for (const auto& v : batch.vertices) n += v.color == color ? 1 : 0;
    }
    return n;
  }
  static void FailShaderLoads() {
    Engine::AssetStore::RegisterLoader<Engine::Shader>(
        {[](const std::string&) -> std::shared_ptr<const Engine::Shader> { throw std::runtime_error("no file"); },
         true});
  }

  Engine::Text* text_ = nullptr;
  OutlineEx* outline_ = nullptr;
};

// Every glyph quad (two triangles) comes back as six vertices, each moved by exactly the width
// away from the glyph's centre on x and on y, its texture coordinate moved in proportion (so
// the glyph stays where it was in the grown quad), with the glyph's texture rectangle in
// channels 1 and 2 and its colour kept.
TEST_F(OutlineExTest, EveryGlyphQuadGrowsByTheWidthOnBothAxesWithItsTextureInProportion) {
  for (const int width : {OutlineEx::DefaultWidth, 1, 7}) {
    SCOPED_TRACE("width " + std::to_string(width));
    outline_->SetOutlineWidth(width);
    const Mesh plain = Plain();
    const int glyphs = 5;
    ASSERT_EQ(plain.vertexCount(), glyphs * 4);
    ASSERT_EQ(plain.indices.size(), static_cast<std::size_t>(glyphs * 6));
    const Mesh& drawn = text_->mesh();
    ASSERT_EQ(drawn.vertexCount(), glyphs * 6);
    ASSERT_EQ(drawn.uv1.size(), drawn.vertices.size());
    ASSERT_EQ(drawn.uv2.size(), drawn.vertices.size());
    for (int k = 0; k < drawn.vertexCount(); ++k) {
      const std::string where = "vertex " + std::to_string(k);
      EXPECT_EQ(drawn.indices[static_cast<std::size_t>(k)], k);
      const int source = plain.indices[static_cast<std::size_t>(k)];
      const int quad = source / 4 * 4;
      const Engine::Vertex& lo = plain.vertices[static_cast<std::size_t>(quad)];      // lower left
      const Engine::Vertex& hi = plain.vertices[static_cast<std::size_t>(quad + 2)];  // upper right
      const Engine::Vertex& was = plain.vertices[static_cast<std::size_t>(source)];
      const Engine::Vertex& now = drawn.vertices[static_cast<std::size_t>(k)];
      const Vector2 centre = (lo.position + hi.position) * 0.5f;
      const Vector2 offset(was.position.x > centre.x ? width : -width, was.position.y > centre.y ? width : -width);
      EXPECT_EQ(now.position, was.position + offset) << where;
      const Vector2 uvPerUnit = (hi.uv - lo.uv) / (hi.position - lo.position);
      ExpectNear(now.uv, was.uv + uvPerUnit * offset, where);
      EXPECT_EQ(now.color, was.color) << where;
      EXPECT_EQ(drawn.uv1[static_cast<std::size_t>(k)], Vector4(lo.uv, 0, 0)) << where;
      EXPECT_EQ(drawn.uv2[static_cast<std::size_t>(k)], Vector4(hi.uv, 0, 0)) << where;
    }
  }
}

UIVertex At(Vector2 position, Vector2 uv) {
  UIVertex v;
  v.position = Engine::Vector3(position, 0.5f);
  v.uv0 = Vector4(uv, 0.25f, 0.75f);
  return v;
}

// One triangle, in whichever order its edges come, grows the same: away from its centre by the
// width, its texture coordinate in proportion; z and the channel's z and w stay.
TEST_F(OutlineExTest, ATriangleGrowsTheSameWhicheverEdgeComesFirst) {
  struct Case {
    const char* name;
    std::vector<UIVertex> triangle;
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;
  };
  // A 10 x 20 glyph at (0, 0) with texture (0.1, 0.2) to (0.2, 0.4), grown by 2: 0.01 and
  // 0.01 of texture per unit on x and on y.
  const std::vector<Case> cases{
      {"vertical edge first",
       {At({0, 0}, {0.1f, 0.2f}), At({0, 20}, {0.1f, 0.4f}), At({10, 20}, {0.2f, 0.4f})},
       {{-2, -2}, {-2, 22}, {12, 22}},
       {{0.08f, 0.18f}, {0.08f, 0.42f}, {0.22f, 0.42f}}},
      {"horizontal edge first",
       {At({0, 0}, {0.1f, 0.2f}), At({10, 0}, {0.2f, 0.2f}), At({10, 20}, {0.2f, 0.4f})},
       {{-2, -2}, {12, -2}, {12, 22}},
       {{0.08f, 0.18f}, {0.22f, 0.18f}, {0.22f, 0.42f}}},
      {"edges running left and down",
       {At({10, 20}, {0.2f, 0.4f}), At({10, 0}, {0.2f, 0.2f}), At({0, 0}, {0.1f, 0.2f})},
       {{12, 22}, {12, -2}, {-2, -2}},
       {{0.22f, 0.42f}, {0.22f, 0.18f}, {0.08f, 0.18f}}},
  };
  outline_->SetOutlineWidth(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UIVertex> vertices = c.triangle;
    outline_->ProcessVertices(vertices);
    for (std::size_t i = 0; i < 3; ++i) {
      ExpectNear(Vector2(vertices[i].position), c.positions[i], "position " + std::to_string(i));
      ExpectNear(Vector2(vertices[i].uv0), c.uvs[i], "uv " + std::to_string(i));
      EXPECT_EQ(vertices[i].position.z, 0.5f);
      EXPECT_EQ(vertices[i].uv0.z, 0.25f);
      EXPECT_EQ(vertices[i].uv0.w, 0.75f);
      EXPECT_EQ(vertices[i].uv1, Vector4(0.1f, 0.2f, 0, 0));
      EXPECT_EQ(vertices[i].uv2, Vector4(0.2f, 0.4f, 0, 0));
    }
  }
}

// A triangle collapsed to a point has no edge to measure the texture by: its vertices still
// move by the width, and their texture coordinates stay as they were instead of becoming 0/0.
// A trailing vertex that makes no triangle is left alone.
TEST_F(OutlineExTest, ACollapsedTriangleKeepsItsTextureAndALeftoverVertexStays) {
  std::vector<UIVertex> vertices{At({5, 5}, {0.3f, 0.3f}), At({5, 5}, {0.3f, 0.3f}), At({5, 5}, {0.3f, 0.3f}),
                                 At({1, 1}, {0.5f, 0.5f})};
  outline_->ProcessVertices(vertices);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Vector2(vertices[i].position), Vector2(2, 2));
    EXPECT_EQ(Vector2(vertices[i].uv0), Vector2(0.3f, 0.3f));
  }
  EXPECT_EQ(vertices[3], At({1, 1}, {0.5f, 0.5f}));
}

// Until the shader has loaded, the enlarged glyphs draw with the text's own material and the
// colour set meanwhile shows nowhere; once it has, the text's material is the outline shader's
// with the colour and width, and its canvas passes the rectangle's channels.
TEST_F(OutlineExTest, TheColourSetBeforeTheShaderLoadsIsAppliedWithTheShader) {
  outline_->SetOutlineColor(kRed);
  const Color drawnRed{1.0f, 0.0f, 0.0f, 0.5f};  // the glyphs' alpha times the outline's
  Frames(1);  // starts and asks for the shader
  EXPECT_EQ(text_->material(), nullptr);
  EXPECT_EQ(DrawnIn(drawnRed), 0);
  EXPECT_EQ(canvas_->additionalShaderChannels(), Engine::ShaderChannels::None);

  Frames(1);  // the load completes
  Engine::Material* material = text_->material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader().name(), OutlineShader::Address);
  EXPECT_EQ(material->GetColor(OutlineEx::ColorPropertyId), kRed);
  EXPECT_EQ(material->GetInt(OutlineEx::WidthPropertyId), OutlineEx::DefaultWidth);
  EXPECT_EQ(canvas_->additionalShaderChannels(),
            Engine::ShaderChannels::TexCoord1 | Engine::ShaderChannels::TexCoord2);
  EXPECT_GT(DrawnIn(drawnRed), 0);

  outline_->SetOutlineColor(Engine::Colors::Blue);
  outline_->SetOutlineWidth(5);
  EXPECT_EQ(material->GetColor(OutlineEx::ColorPropertyId), Engine::Colors::Blue);
  EXPECT_EQ(material->GetInt(OutlineEx::WidthPropertyId), 5);
  Frames(1);
  EXPECT_EQ(DrawnIn(drawnRed), 0);
  EXPECT_GT(DrawnIn(Color{0, 0, 1, 0.5f}), 0);
  EXPECT_TRUE(Reports().empty());
}

float Area(Vector2 a, Vector2 b, Vector2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// The shader cuts the grown quads back to the glyphs: four copies of each, moved by the width on
// both axes in the outline colour, then every glyph itself in its colour. Each layer covers
// exactly the glyphs' area (nothing of the grown margin, which would sample the neighbours in
// the atlas), and every point samples the texture as the plain glyph does there.
TEST_F(OutlineExTest, TheShaderDrawsTheGlyphsRingedByTheirCopiesInTheOutlineColour) {
  const Mesh plain = Plain();
  const Mesh grown = text_->mesh();
  Engine::Material material(std::make_shared<const Engine::Shader>(OutlineShader::Address, &OutlineShader::Draw));
  material.SetColor(OutlineEx::ColorPropertyId, kRed);
  material.SetInt(OutlineEx::WidthPropertyId, OutlineEx::DefaultWidth);
  Mesh drawn;
  material.shader().Run(
      {grown, material, Engine::ShaderChannels::TexCoord1 | Engine::ShaderChannels::TexCoord2}, drawn);

  struct Glyph {
    Vector2 lo, hi, uvLo, uvHi;
  };
  std::vector<Glyph> glyphs;
  float glyphArea = 0;
  for (int q = 0; q < plain.vertexCount(); q += 4) {
    const auto& lo = plain.vertices[static_cast<std::size_t>(q)];
    const auto& hi = plain.vertices[static_cast<std::size_t>(q + 2)];
    glyphs.push_back({lo.position, hi.position, lo.uv, hi.uv});
    glyphArea += (hi.position.x - lo.position.x) * (hi.position.y - lo.position.y);
  }
  ASSERT_EQ(drawn.vertexCount() % 5, 0);
  ASSERT_EQ(drawn.indices.size() % 15, 0u);
  const int layerVertices = drawn.vertexCount() / 5;
  const std::size_t layerIndices = drawn.indices.size() / 5;
  for (int layer = 0; layer < 5; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    const Vector2 offset = layer < 4 ? OutlineShader::CopyDirections[static_cast<std::size_t>(layer)] *
                                           static_cast<float>(OutlineEx::DefaultWidth)
                                     : Vector2(0.0f);
    const Color color = layer < 4 ? Color{1, 0, 0, 0.5f} : text_->color();
    float area = 0;
    for (std::size_t i = layer * layerIndices; i < (layer + 1) * layerIndices; i += 3) {
      const auto at = [&](std::size_t k) {
        return drawn.vertices[static_cast<std::size_t>(drawn.indices[k])].position;
      };
      area += Area(at(i), at(i + 1), at(i + 2));
    }
    EXPECT_NEAR(area, glyphArea, 0.01f);
    for (int k = layer * layerVertices; k < (layer + 1) * layerVertices; ++k) {
      const Engine::Vertex& v = drawn.vertices[static_cast<std::size_t>(k)];
      EXPECT_EQ(v.color, color);
      const Vector2 p = v.position - offset;
      bool sampledAsTheGlyph = false;
      for (const Glyph& g : glyphs) {
        if (p.x < g.lo.x - kEps || p.x > g.hi.x + kEps || p.y < g.lo.y - kEps || p.y > g.hi.y + kEps) continue;
        const Vector2 uv = g.uvLo + (p - g.lo) / (g.hi - g.lo) * (g.uvHi - g.uvLo);
        sampledAsTheGlyph = sampledAsTheGlyph || glm::all(glm::lessThan(glm::abs(uv - v.uv), Vector2(kEps)));
      }
      EXPECT_TRUE(sampledAsTheGlyph) << "vertex " << k << " at " << p.x << ", " << p.y;
    }
  }
}

// A failed load leaves the text with its own material and the canvas as it was, gives the load
// back and reports nothing; the enlarged glyphs go on drawing.
TEST_F(OutlineExTest, AFailedShaderLoadLeavesTheTextsOwnMaterialAndReportsNothing) {
  FailShaderLoads();
  const std::size_t cached = Engine::AssetStore::CachedCount();
  Frames(3);
  EXPECT_EQ(text_->material(), nullptr);
  EXPECT_EQ(canvas_->additionalShaderChannels(), Engine::ShaderChannels::None);
  EXPECT_EQ(Engine::AssetStore::LoadingCount(), 0u);
  EXPECT_EQ(Engine::AssetStore::CachedCount(), cached);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(text_->mesh().vertexCount(), 5 * 6);
  EXPECT_EQ(DrawnIn(text_->color()), 5 * 6);
}

// An outline destroyed while its shader loads is never applied and gives its claim back.
TEST_F(OutlineExTest, AnOutlineDestroyedWhileItsShaderLoadsIsNeverApplied) {
  Frames(1);
  ASSERT_EQ(Engine::AssetStore::LoadingCount(), 1u);
  Engine::Object::DestroyImmediate(outline_);
  Frames(2);
  EXPECT_EQ(text_->material(), nullptr);
  EXPECT_EQ(Engine::AssetStore::Find<Engine::Shader>(OutlineShader::Address), nullptr);
  EXPECT_TRUE(Reports().empty());
}

// A step of ApplyShader that fails (a text on no canvas) is reported and dropped.
TEST_F(OutlineExTest, AFailureWhileApplyingTheShaderIsReportedAndDropped) {
  auto* loose = Engine::GameObject::Create("Loose")->AddComponent<Engine::Text>();
  loose->SetText("x");
  auto* outline = loose->gameObject()->AddComponent<OutlineEx>();
  outline->ApplyShader(std::make_shared<const Engine::Shader>(OutlineShader::Address, &OutlineShader::Draw));
  EXPECT_EQ(CountReports(DebugUtils::Level::Exception), 1);
  outline->ApplyShader(nullptr);
  EXPECT_EQ(CountReports(DebugUtils::Level::Exception), 2);
}

}  // namespace
