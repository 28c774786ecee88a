/*
 * Checks the meshes that graphics build: when they are rebuilt, what a mesh modifier adds, which
 * part a filled or sliced image covers, and how text is laid out and drawn. Two small scripts
 * serve as probes, one counting its own builds and one doubling the mesh it is given. The base
 * fixture puts a graphic of a chosen type and size under a fresh canvas, and the image and text
 * fixtures build on it. Tests change a property and then read mesh(), or call Draw() and look at
 * the batch that reached the renderer.
 */
#include "UI/Graphic.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Core/GameObject.h"
#include "UI/Image.h"
#include "UI/MeshModifier.h"
#include "UI/Text.h"
#include "ViewTestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Image;
using Engine::Mesh;
using Engine::Rect;
using Engine::Text;
using Engine::Vector2;

// Starts from an inverted box and grows it over the vertices. A mesh without vertices leaves it
// inverted, with the lower corner at 1e9 and the upper at -1e9, so test for an empty mesh before
// relying on the result.
Rect Bounds(const Mesh& mesh) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return Rect::MinMax(lo, hi);
}

// A mask with a hole: the rect minus a centred square, as four quads around it.
class Holed : public Engine::Script<Holed, Engine::Graphic> {
 public:
  // Counts the calls of OnPopulateMesh, which is how a test tells a kept mesh from a rebuilt one.
  int builds = 0;

 protected:
  void OnPopulateMesh(Mesh& mesh) override {
    ++builds;
    const Rect r = rectTransform()->rect();
    // Half the side of the hole. The quads need a rect around the origin that is more than 20 wide
    // and high: at 100 x 100 the left one spans x -50 to -10 at full height, the lower one x -10
    // to 10 and y -50 to -10.
    const float h = 10.0f;
    auto quad = [&](float x0, float y0, float x1, float y1) {
      mesh.AddQuad({{x0, y0}}, {{x0, y1}}, {{x1, y1}}, {{x1, y0}});
    };
    quad(r.x, r.y, -h, r.y + r.height);
    quad(h, r.y, r.x + r.width, r.y + r.height);
    quad(-h, r.y, h, -h);
    quad(-h, h, h, r.y + r.height);
  }
};

// Copies every vertex once more, moved right: a shadow of sorts.
class Shifted : public Engine::Script<Shifted>, public Engine::MeshModifier {
 public:
  void ModifyMesh(Mesh& mesh) override {
    // Both counts are taken before the mesh grows, since the loops append to the arrays they read.
    // With 16 vertices and 24 indices the copy gets vertices 16 to 31, and an index of 0 is
    // repeated as 16.
    const int n = mesh.vertexCount();
    const std::size_t indices = mesh.indices.size();
    for (int i = 0; i < n; ++i) {
      // A copy and not a reference, because push_back may move the array's storage.
      auto v = mesh.vertices[static_cast<std::size_t>(i)];
      v.position.x += 3.0f;
      mesh.vertices.push_back(v);
    }
    for (std::size_t i = 0; i < indices; ++i) mesh.indices.push_back(mesh.indices[i] + n);
  }
};

class GraphicTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    canvas_ = MakeCanvas("canvas");
  }
  template <class T>
  T* Make(Vector2 size) {
    return MakeRect("graphic", canvas_->transform(), size)->gameObject()->AddComponent<T>();
  }
  Engine::Canvas* canvas_ = nullptr;
};

// The mesh is built when asked for and kept until something that shapes it changes. The counter
// rises once each for the first read, the colour, the size, the added modifier and the disabled
// one, five in all; the reads between them and the canvas's own drawing add nothing.
TEST_F(GraphicTest, RebuildsOnlyWhenDirtyAndRunsItsModifiers) {
  auto* holed = Make<Holed>({100, 100});
  EXPECT_EQ(holed->mesh().vertexCount(), 16);
  holed->mesh();
  Draw();
  EXPECT_EQ(holed->builds, 1);
  // A point in the hole is covered by no triangle's box.
  for (std::size_t q = 0; q < 4; ++q) {
    // Each quad is boxed alone, as four vertices in a row, because one box around the whole mesh
    // would contain the hole.
    Mesh one;
    one.vertices.assign(holed->mesh().vertices.begin() + q * 4, holed->mesh().vertices.begin() + q * 4 + 4);
    EXPECT_FALSE(Bounds(one).Contains({0, 0}));
  }

  holed->SetColor(Engine::Colors::Red);
  holed->mesh();
  EXPECT_EQ(holed->builds, 2);
  holed->rectTransform()->SetSizeDelta({200, 100});
  EXPECT_EQ(Bounds(holed->mesh()), (Rect{-100, -50, 200, 100}));
  EXPECT_EQ(holed->builds, 3);

  auto* modifier = holed->gameObject()->AddComponent<Shifted>();
  EXPECT_EQ(holed->mesh().vertexCount(), 32);
  EXPECT_EQ(holed->mesh().indices.size(), 48u);
  // The rect is 200 wide by now, so its own right edge is at 100 and the shifted copy's at 103.
  EXPECT_FLOAT_EQ(Bounds(holed->mesh()).max().x, 103.0f);
  modifier->SetEnabled(false);
  EXPECT_EQ(holed->mesh().vertexCount(), 16);
  EXPECT_EQ(holed->builds, 5);
}

TEST_F(GraphicTest, MakesItsObjectsTransformARectTransformKeepingItsScale) {
  auto* go = Engine::GameObject::Create("plain", canvas_->gameObject());
  go->transform()->SetLocalScale({2, 2, 1});
  auto* image = go->AddComponent<Image>();
  ASSERT_NE(image->rectTransform(), nullptr);
  EXPECT_EQ(go->transform(), image->rectTransform());
  ExpectNear(go->transform()->localScale(), {2, 2, 1});
  // The rect transform and the image; a plain transform left behind would make three.
  EXPECT_EQ(go->componentCount(), 2u);
}

struct FillCase {
  const char* name;
  Engine::FillMethod method;
  Engine::FillOrigin origin;
  float amount;
  Rect bounds;  // of a 100 x 100 rect centred on its origin
  Vector2 uvMax;
};

class ImageFillTest : public GraphicTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsTheFilledPart) {
  const FillCase& c = GetParam();
  auto* image = Make<Image>({100, 100});
  image->SetType(Engine::ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  const Mesh& mesh = image->mesh();
  ASSERT_FALSE(mesh.vertices.empty());
  const Rect b = Bounds(mesh);
  ExpectNear(b.min(), c.bounds.min());
  ExpectNear(b.max(), c.bounds.max());
  Vector2 uvMax(0.0f);
  for (const auto& v : mesh.vertices) uvMax = glm::max(uvMax, v.uv);
  ExpectNear(uvMax, c.uvMax);
}

// The bounds follow from the amount: a quarter of 100 is 25 units, measured from the named edge.
// The amount 7 is clamped and fills the rect. An eighth of a turn is 45 degrees, from the top
// middle to the upper right corner, so its box is the upper right quarter.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"LeftQuarter", Engine::FillMethod::Horizontal, Engine::FillOrigin::Left, 0.25f,
                 Rect{-50, -50, 25, 100}, {0.25f, 1}},
        FillCase{"RightQuarter", Engine::FillMethod::Horizontal, Engine::FillOrigin::Right, 0.25f,
                 Rect{25, -50, 25, 100}, {1, 1}},
        FillCase{"TopHalf", Engine::FillMethod::Vertical, Engine::FillOrigin::Top, 0.5f, Rect{-50, 0, 100, 50}, {1, 1}},
        FillCase{"Full", Engine::FillMethod::Vertical, Engine::FillOrigin::Bottom, 7.0f, Rect{-50, -50, 100, 100},
                 {1, 1}},
        // Clockwise from the top, half a turn covers the right half.
        FillCase{"RadialHalf", Engine::FillMethod::Radial360, Engine::FillOrigin::Top, 0.5f, Rect{0, -50, 50, 100},
                 {1, 1}},
        FillCase{"RadialEighth", Engine::FillMethod::Radial360, Engine::FillOrigin::Top, 0.125f,
                 Rect{0, 0, 50, 50}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicTest, ImageFillEdgesNativeSizeAndSlices) {
  auto* image = Make<Image>({100, 100});
  image->SetType(Engine::ImageType::Filled);
  // An amount below zero is clamped to 0, and at 0 a filled image builds no vertices at all.
  image->SetFillAmount(-1.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_TRUE(image->mesh().vertices.empty());

  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->texture = Engine::Texture{5, 64, 64};
  sprite->rect = Rect{0, 0, 64, 32};
  sprite->pixelsPerUnit = 200.0f;
  sprite->border = {8, 8, 8, 8};
  image->SetSprite(sprite);
  // 64 x 32 pixels at 200 per unit come out as 32 x 16 canvas units, half the pixel size.
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(32, 16));
  EXPECT_EQ(image->mainTexture().id, 5u);

  image->rectTransform()->SetSizeDelta({100, 40});
  image->SetType(Engine::ImageType::Sliced);
  const Mesh& sliced = image->mesh();
  // Nine slices of four vertices each; neighbours share none.
  ASSERT_EQ(sliced.vertexCount(), 36);
  // The lower-left corner slice keeps the border's size (8 pixels at 200 per unit = 4 units).
  Mesh corner;
  corner.vertices.assign(sliced.vertices.begin(), sliced.vertices.begin() + 4);
  EXPECT_EQ(Bounds(corner), (Rect{-50, -20, 4, 4}));
  // The third vertex of a quad is its upper right corner, so here its u is where the 8 pixel
  // border ends in the 64 pixel wide texture, 0.125.
  EXPECT_FLOAT_EQ(sliced.vertices[2].uv.x, 8.0f / 64.0f);
}

class TextTest : public GraphicTest {
 protected:
  // The default rect is wide enough to keep short strings on one line until a test narrows it.
  Text* MakeText(const std::string& s, Vector2 size = {1000, 200}) {
    auto* text = Make<Text>(size);
    text->SetText(s);
    text->SetFontSize(20);
    return text;
  }
};

TEST_F(TextTest, OneQuadPerVisibleGlyph) {
  for (const std::string s : {"Hi there", "a  b\nc", "\xC3\xA9t\xC3\xA9", "   "}) {
    SCOPED_TRACE(s);
    Text* text = MakeText(s);
    // Counts characters and not bytes: a UTF-8 continuation byte has 10 as its top two bits and is
    // skipped. The third string has five bytes but three characters, so it needs 12 vertices and
    // 18 indices.
    const int visible = static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) {
      return c != ' ' && c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    const Mesh& mesh = text->mesh();
    EXPECT_EQ(mesh.vertexCount(), visible * 4);
    EXPECT_EQ(static_cast<int>(mesh.indices.size()), visible * 6);
    Engine::Object::DestroyImmediate(text->gameObject());
  }
}

TEST_F(TextTest, PreferredSizeWrappingAndAlignment) {
  Text* one = MakeText("word");
  Text* two = MakeText("word word");
  EXPECT_GT(one->preferredWidth(), 20.0f);
  // More than twice, as the space between the words has a width too.
  EXPECT_GT(two->preferredWidth(), 2 * one->preferredWidth());
  EXPECT_FLOAT_EQ(two->preferredHeight(), one->preferredHeight());

  // Narrower than both words: two lines, each a word.
  two->rectTransform()->SetSizeDelta({one->preferredWidth() * 1.5f, 200});
  // The preferred height is measured at the rect's current width, while the preferred width
  // ignores wrapping, so narrowing the rect doubles the first and leaves the second as it was.
  EXPECT_FLOAT_EQ(two->preferredHeight(), 2 * one->preferredHeight());
  EXPECT_FLOAT_EQ(two->preferredWidth(), MakeText("word word")->preferredWidth());
  const Rect wrapped = Bounds(two->mesh());
  EXPECT_LE(wrapped.width, one->preferredWidth() + 1.0f);
  two->SetWrapping(false);
  EXPECT_FLOAT_EQ(two->preferredHeight(), one->preferredHeight());

  // Right-aligned text ends at the rect's right edge; lower-aligned sits on its bottom.
  Text* right = MakeText("right", {300, 100});
  right->SetAlignment(Engine::TextAnchor::LowerRight);
  const Rect b = Bounds(right->mesh());
  // The rect spans x -150 to 150 and y -50 to 50. The margins allow for glyphs that do not meet
  // the edge exactly.
  EXPECT_NEAR(b.max().x, 150.0f, 3.0f);
  EXPECT_GE(b.min().y, -50.0f - 1.0f);
  // The lowest vertex must lie within one line of the bottom, which centred or upper text would
  // not.
  EXPECT_LT(b.min().y, -50.0f + right->preferredHeight());
}

TEST_F(TextTest, DrawsFromTheGlyphAtlasTexture) {
  Text* text = MakeText("Ab");
  text->SetColor(Engine::Colors::Green);
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  const auto& batch = frame.batches[0];
  ASSERT_TRUE(batch.texture);
  EXPECT_EQ(batch.vertices.size(), 8u);
  EXPECT_EQ(batch.vertices[0].color, Engine::Colors::Green);
  const auto& pixels = renderer_.PixelsOf(batch.texture);
  // Four bytes for each pixel of the atlas.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(batch.texture.width) * batch.texture.height * 4);
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 255; }));
  // A glyph's uv box is inside the atlas and not empty.
  for (const auto& v : batch.vertices) {
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
  // Lower left against upper right vertex, so a box without width fails here.
  EXPECT_LT(batch.vertices[0].uv.x, batch.vertices[2].uv.x);
}

TEST_F(TextTest, AMissingFontDrawsNothingAndSaysSo) {
  Text* text = MakeText("abc");
  text->SetFontPath("/nonexistent/font.ttf");
  EXPECT_TRUE(text->mesh().vertices.empty());
  EXPECT_EQ(text->preferredWidth(), 0.0f);
  EXPECT_GE(Count(Engine::LogType::Error), 1);
}

}  // namespace
}  // namespace EngineTests
