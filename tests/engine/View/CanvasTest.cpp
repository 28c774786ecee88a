#include "UI/Canvas.h"

#include <memory>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Render/Camera.h"
#include "UI/Image.h"
#include "UI/RectMask.h"
#include "UI/RectTransformUtility.h"
#include "ViewTestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::Canvas;
using Engine::Image;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

struct ScaleCase {
  const char* name;
  int width, height;
  float scale;
};

class CanvasScaleTest : public ViewTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, FitsTheReferenceAndConvertsScreenPoints) {
  const ScaleCase& c = GetParam();
  Engine::Screen::SetSize(c.width, c.height);
  Canvas* canvas = MakeCanvas("canvas");
  Draw();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
  const Vector2 size = canvas->rectTransform()->rect().size();
  ExpectNear(size, Vector2(c.width, c.height) / c.scale);
  // The fitted axis spans the reference exactly.
  EXPECT_TRUE(std::abs(size.x - 720) < 1e-2f || std::abs(size.y - 1280) < 1e-2f);

  const Vector2 centre(c.width / 2.0f, c.height / 2.0f);
  ExpectNear(canvas->ScreenToCanvasPoint(centre), {0, 0});
  ExpectNear(canvas->ScreenToCanvasPoint({0, 0}), -size * 0.5f);
  ExpectNear(canvas->ScreenToCanvasPoint(centre + Vector2(150, -30)), Vector2(150, -30) / c.scale);
  ExpectNear(canvas->WorldToScreenPoint(canvas->rectTransform()->TransformPoint({100, 0, 0})),
             centre + Vector2(100 * c.scale, 0));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"Reference", 720, 1280, 1.0f},
                                           ScaleCase{"Larger", 1080, 1920, 1.5f},
                                           ScaleCase{"Wider", 1080, 1280, 1.0f},
                                           ScaleCase{"Narrower", 360, 1280, 0.5f},
                                           ScaleCase{"Landscape", 1280, 720, 0.5625f}),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasDrawTest : public ViewTest {
 protected:
  // A coloured image of its own texture, so that each makes a batch of its own.
  Image* MakeImage(const std::string& name, Engine::Transform* parent, Vector2 position, Vector2 size,
                   std::uint32_t texture) {
    RectTransform* rt = MakeRect(name, parent, size);
    rt->SetAnchoredPosition(position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->texture = Engine::Texture{texture, 16, 16};
    sprite->rect = Rect{0, 0, 16, 16};
    image->SetSprite(sprite);
    return image;
  }
  static std::string Order(const Engine::NullRenderer::Frame& frame) {
    std::string s;
    for (const auto& b : frame.batches) s += std::to_string(b.texture.id);
    return s;
  }
};

TEST_F(CanvasDrawTest, BatchesFollowSiblingOrderAndSortOrderAndSkipHiddenTrees) {
  Canvas* front = MakeCanvas("front", Engine::CanvasSettings{.sortingOrder = 10});
  Canvas* back = MakeCanvas("back");
  Image* a = MakeImage("a", back->transform(), {0, 0}, {100, 100}, 1);
  MakeImage("b", back->transform(), {0, 0}, {100, 100}, 2);
  Image* c = MakeImage("c", back->transform(), {0, 0}, {100, 100}, 3);
  MakeImage("top", front->transform(), {0, 0}, {10, 10}, 9);

  const auto& frame = Draw();
  EXPECT_TRUE(frame.ended);
  EXPECT_EQ(frame.width, 720);
  EXPECT_EQ(Order(frame), "1239");

  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(Order(Draw()), "3129");

  a->gameObject()->SetActive(false);
  c->SetEnabled(false);
  EXPECT_EQ(Order(Draw()), "29");

  front->SetSortingOrder(-1);
  EXPECT_EQ(Order(Draw()), "92");

  // The same texture in a row is one batch.
  MakeImage("b2", back->transform(), {0, 0}, {100, 100}, 2);
  const auto& merged = Draw();
  ASSERT_EQ(Order(merged), "92");
  EXPECT_EQ(merged.batches[1].vertices.size(), 8u);
  EXPECT_EQ(merged.batches[1].indices.size(), 12u);
  EXPECT_EQ(merged.batches[1].indices[6], 4);
}

// Canvases of one sort order draw in hierarchy order, whatever order they were enabled in, and
// follow a change of sibling order or of parent.
TEST_F(CanvasDrawTest, CanvasesOfOneSortOrderDrawInHierarchyOrder) {
  Canvas* first = MakeCanvas("first");
  Canvas* second = MakeCanvas("second");
  MakeImage("1", first->transform(), {0, 0}, {10, 10}, 1);
  MakeImage("2", second->transform(), {0, 0}, {10, 10}, 2);
  EXPECT_EQ(Order(Draw()), "12");
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(Order(Draw()), "12");
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(Order(Draw()), "21");
  // Under the other canvas it is part of it: drawn once, after that canvas's own image.
  second->transform()->SetParent(first->transform());
  EXPECT_EQ(Order(Draw()), "12");
  EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), std::vector<Canvas*>{first});
}

TEST_F(CanvasDrawTest, VerticesReachTheRendererInScreenPixelsYDown) {
  Engine::Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas("canvas");
  // 100 x 50 canvas units, its lower-left corner at the canvas centre.
  Image* image = MakeImage("image", canvas->transform(), {50, 25}, {100, 50}, 1);
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  const auto& v = frame.batches[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  ExpectNear(v[0].position, {540, 960});         // lower left
  ExpectNear(v[2].position, {690, 960 - 75});    // upper right, 1.5 pixels per unit
  EXPECT_EQ(v[0].color, image->color());
}

TEST_F(CanvasDrawTest, AMaskClipsItsTreeAndCutsWhatFallsOutside) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* viewport = MakeRect("viewport", canvas->transform(), {200, 200});
  auto* mask = viewport->gameObject()->AddComponent<Engine::RectMask>();
  MakeImage("inside", viewport, {0, 90}, {50, 50}, 1);      // crosses the top edge
  MakeImage("outside", viewport, {0, 400}, {50, 50}, 2);    // wholly above
  MakeImage("unmasked", canvas->transform(), {0, 400}, {50, 50}, 3);

  const Rect expectedClip{260, 540, 200, 200};  // screen pixels, y down
  const auto& frame = Draw();
  ASSERT_EQ(Order(frame), "13");
  ASSERT_TRUE(frame.batches[0].clip.has_value());
  EXPECT_EQ(*frame.batches[0].clip, expectedClip);
  EXPECT_FALSE(frame.batches[1].clip.has_value());
  // What a raycaster reads: the same area, y up.
  const auto clip = Engine::RectMask::ClipRectFor(viewport->GetChild(0));
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(*clip, (Rect{260, 540, 200, 200}));
  EXPECT_FALSE(Engine::RectMask::ClipRectFor(canvas->transform()).has_value());

  // Nested masks clip to the shared area.
  RectTransform* inner = MakeRect("inner", viewport, {100, 400});
  inner->gameObject()->AddComponent<Engine::RectMask>();
  EXPECT_EQ(*Engine::RectMask::ClipRectFor(inner), (Rect{310, 540, 100, 200}));

  mask->SetEnabled(false);
  EXPECT_EQ(Order(Draw()), "123");
}

TEST_F(CanvasDrawTest, AWorldCanvasDrawsThroughTheMainCamera) {
  auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
  camera->SetOrthographicSize(6.4f);  // 100 pixels per unit on a 1280 high screen
  camera->transform()->SetPosition({1, 0, -10});
  Canvas* canvas = MakeCanvas("world", Engine::CanvasSettings{.renderMode = Engine::CanvasRenderMode::WorldSpace});
  canvas->rectTransform()->SetSizeDelta({4, 2});
  canvas->transform()->SetPosition({2, 1, 0});

  ExpectNear(Engine::Vector2(camera->WorldToScreenPoint({2, 1, 0})), {460, 740});
  ExpectNear(camera->ScreenToWorldPoint({460, 740, 10}), {2, 1, 0});
  ExpectNear(canvas->ScreenToCanvasPoint({460 + 50, 740}), {0.5f, 0});
  EXPECT_TRUE(Engine::RectTransformUtility::RectangleContainsScreenPoint(*canvas->rectTransform(), {460 + 150, 740},
                                                                         camera));
  EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(*canvas->rectTransform(), {460 + 250, 740},
                                                                          camera));

  MakeImage("image", canvas->transform(), {0, 0}, {4, 2}, 1);
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  ExpectNear(frame.batches[0].vertices[0].position, {260, 1280 - 640});
}

}  // namespace
}  // namespace EngineTests
