#include <gtest/gtest.h>

#include <vector>

#include "Framework/UI/OutlineEx.h"
#include "UI/Text.h"
#include "UIScreenFixture.h"

namespace {

class OutlineExTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    text_ = MakeRect("Title", {0, 0}, {400, 100})->gameObject()->AddComponent<Engine::Text>();
    text_->SetText("Sale!");
    text_->SetColor(Engine::Color{1, 1, 1, 0.5f});
    outline_ = text_->gameObject()->AddComponent<OutlineEx>();
  }
  // The text's own mesh, as drawn without the outline.
  Engine::Mesh Plain() {
    outline_->SetEnabled(false);
    Engine::Mesh plain = text_->mesh();
    outline_->SetEnabled(true);
    return plain;
  }

  Engine::Text* text_ = nullptr;
  OutlineEx* outline_ = nullptr;
};

// Four copies of the glyphs, each vertex moved by exactly the width on x and on y, in the
// outline colour (alpha scaled by the glyph's), sampling the glyph's own texture; then the
// glyphs themselves, unchanged, on top.
TEST_F(OutlineExTest, EveryGlyphVertexGetsFourCopiesMovedByTheWidthOnBothAxes) {
  const Engine::Mesh plain = Plain();
  const int n = plain.vertexCount();
  ASSERT_EQ(n, 5 * 4);  // five glyphs, one quad each
  outline_->SetOutlineColor(Engine::Color{0.2f, 0.1f, 0.0f, 1.0f});
  const Engine::Mesh& drawn = text_->mesh();
  ASSERT_EQ(drawn.vertexCount(), 5 * n);
  ASSERT_EQ(drawn.indices.size(), 5 * plain.indices.size());
  for (int copy = 0; copy < 4; ++copy) {
    const Engine::Vector2 offset = OutlineEx::CopyDirections[copy] * 3.0f;
    for (int i = 0; i < n; ++i) {
      const Engine::Vertex& v = drawn.vertices[copy * n + i];
      EXPECT_EQ(v.position, plain.vertices[i].position + offset) << "copy " << copy << " vertex " << i;
      EXPECT_EQ(v.uv, plain.vertices[i].uv);
      EXPECT_EQ(v.color, (Engine::Color{0.2f, 0.1f, 0.0f, 0.5f}));
    }
    for (std::size_t k = 0; k < plain.indices.size(); ++k) {
      EXPECT_EQ(drawn.indices[copy * plain.indices.size() + k], copy * n + plain.indices[k]);
    }
  }
  for (int i = 0; i < n; ++i) EXPECT_EQ(drawn.vertices[4 * n + i], plain.vertices[i]);
}

TEST_F(OutlineExTest, ChangingTheWidthRebuildsTheCopies) {
  const Engine::Mesh plain = Plain();
  outline_->SetOutlineWidth(1);
  const Engine::Mesh& drawn = text_->mesh();
  ASSERT_EQ(drawn.vertexCount(), 5 * plain.vertexCount());
  EXPECT_EQ(drawn.vertices[0].position, plain.vertices[0].position + Engine::Vector2(-1, -1));
  EXPECT_EQ(drawn.vertices[0].color, (Engine::Color{0, 0, 0, 0.5f}));
}

}  // namespace
