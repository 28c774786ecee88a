#include "UI/Canvas.h"

#include <memory>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Render/Camera.h"
#include "UI/GraphicRaycaster.h"
#include "UI/Image.h"
#include "UI/PointerEventData.h"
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
  EXPECT_EQ(Canvas::CanvasesInDrawOrder(), std::vector<Canvas*>{first});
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

// A canvas inside another that overrides sorting draws, and takes hits, at its own order among
// all canvases (tied with its root: after the root's own graphics); without the override it is
// a part of its root, drawn in its sibling place.
TEST_F(CanvasDrawTest, ANestedCanvasThatOverridesSortingDrawsAndTakesHitsInItsOwnOrder) {
  Canvas* board = MakeCanvas("board");
  Canvas* effect = MakeCanvas("effect", Engine::CanvasSettings{.sortingOrder = 1});
  Image* below = MakeImage("below", board->transform(), {0, 0}, {100, 100}, 1);
  RectTransform* itemRect = MakeRect("item", board->transform());
  auto* item = itemRect->gameObject()->AddComponent<Canvas>(Engine::CanvasSettings{.sortingOrder = 2, .overrideSorting = true});
  Image* inside = MakeImage("inside", itemRect, {0, 0}, {100, 100}, 2);
  Image* after = MakeImage("after", board->transform(), {0, 0}, {100, 100}, 3);
  Image* glow = MakeImage("glow", effect->transform(), {0, 0}, {100, 100}, 4);
  const Vector2 centre(360, 640);

  struct Step {
    const char* what;
    int order;
    bool overrides;
    const char* drawn;
    Image* hit;
  };
  for (const Step& step : {Step{"above the effect", 2, true, "1342", inside},
                           Step{"below everything", -1, true, "2134", glow},
                           Step{"tied with its root", 0, true, "1324", glow},
                           Step{"a part of its root", 2, false, "1234", glow}}) {
    item->SetSortingOrder(step.order);
    item->SetOverrideSorting(step.overrides);
    EXPECT_EQ(Order(Draw()), step.drawn) << step.what;
    EXPECT_EQ(Engine::GraphicRaycaster::Raycast(centre), step.hit) << step.what;
  }

  // Under the effect, the board's own graphics are hit in their order and the item's above them.
  effect->gameObject()->SetActive(false);
  item->SetOverrideSorting(true);
  item->SetSortingOrder(0);
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(centre), inside);
  after->SetRaycastTarget(false);
  inside->SetRaycastTarget(false);
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(centre), below);
  // An inactive item draws nothing and takes no hits.
  inside->SetRaycastTarget(true);
  itemRect->gameObject()->SetActive(false);
  EXPECT_EQ(Order(Draw()), "13");
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(centre), below);
}

// Inside a world canvas, a nested canvas (sorting on its own or not) is seen through the root's
// camera: masks inside it or above it clip in screen pixels and pointer points map into its
// rects.
TEST_F(CanvasDrawTest, ANestedCanvasOfAWorldCanvasClipsAndMapsThroughTheRootsCamera) {
  auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
  camera->transform()->SetPosition({0, 0, -10});  // 100 pixels per unit, (0, 0) at (360, 640)
  struct Case {
    const char* name;
    bool overrides;
    bool maskInside;
  };
  for (const Case& c : {Case{"a part of its root, mask inside", false, true},
                        Case{"sorting on its own, mask inside", true, true},
                        Case{"a part of its root, mask above", false, false},
                        Case{"sorting on its own, mask above", true, false}}) {
    SCOPED_TRACE(c.name);
    Canvas* world = MakeCanvas("world", Engine::CanvasSettings{.renderMode = Engine::CanvasRenderMode::WorldSpace});
    world->rectTransform()->SetSizeDelta({4, 2});
    world->transform()->SetPosition({1, 1, 0});
    RectTransform* nested = MakeRect("nested", world->transform(), {4, 2});
    RectTransform* viewport = MakeRect("viewport", c.maskInside ? nested : world->transform(), {2, 1});
    if (!c.maskInside) nested->SetParent(viewport);
    nested->gameObject()->AddComponent<Canvas>(Engine::CanvasSettings{.overrideSorting = c.overrides});
    viewport->gameObject()->AddComponent<Engine::RectMask>();
    Image* image = MakeImage("image", c.maskInside ? viewport : nested, {0.5f, 0}, {2, 2}, 1);

    const auto& frame = Draw();
    ASSERT_EQ(frame.batches.size(), 1u);
    ASSERT_TRUE(frame.batches[0].clip.has_value());
    EXPECT_EQ(*frame.batches[0].clip, (Rect{360, 1280 - 740 - 50, 200, 100}));  // y down
    EXPECT_EQ(*Engine::RectMask::ClipRectFor(image->transform()), (Rect{360, 740 - 50, 200, 100}));

    const Vector2 inside(480, 760);  // world (1.2, 1.2)
    EXPECT_EQ(Engine::GraphicRaycaster::Raycast(inside), image);
    EXPECT_EQ(Engine::GraphicRaycaster::Raycast({600, 760}), nullptr);  // on the image, outside the mask
    Engine::PointerEventData pointer;
    pointer.position = inside;
    Vector2 local;
    ASSERT_TRUE(pointer.LocalPositionIn(*image->rectTransform(), local));
    ExpectNear(local, {-0.3f, 0.2f});

    Engine::GameObject::DestroyImmediate(world->gameObject());
  }
}

// World units per canvas unit of a camera-space canvas at the screens of its cases.
struct CameraCanvasCase {
  const char* name;
  int width, height;
  float pixelsPerUnit;  // screen pixels per canvas unit
  float worldPerUnit;
};

class CameraCanvasTest : public ViewTest, public ::testing::WithParamInterface<CameraCanvasCase> {};

// A camera-space canvas fills the main camera's view: a pointer's world point (depth 0) divided
// by the canvas's x scale is the canvas point under it, as the claw's aim reads it, a child put
// at a pointer's world point shows under the pointer, and draws and hits agree with both.
TEST_P(CameraCanvasTest, AScreenPointLandsOnTheWorldPointUnderIt) {
  const CameraCanvasCase& c = GetParam();
  Engine::Screen::SetSize(c.width, c.height);
  auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
  camera->transform()->SetPosition({0, 0, -10});
  Canvas* canvas = MakeCanvas("board", Engine::CanvasSettings{.renderMode = Engine::CanvasRenderMode::CameraSpace});
  RectTransform* rect = MakeRect("card", canvas->transform(), {100, 100});
  rect->SetAnchoredPosition({200, -300});
  auto* card = rect->gameObject()->AddComponent<Image>();
  const auto& frame = Draw();

  EXPECT_EQ(canvas->camera(), camera);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.pixelsPerUnit);
  EXPECT_NEAR(canvas->transform()->localScale().x, c.worldPerUnit, 1e-6f);
  ExpectNear(canvas->transform()->position(), {0, 0, -10 + Engine::ViewSettings::CameraCanvasPlaneDistance});

  const Vector2 centre(c.width / 2.0f, c.height / 2.0f);
  const Vector2 screen = centre + Vector2(200, -300) * c.pixelsPerUnit;
  const Engine::Vector3 world = camera->ScreenToWorldPoint({screen, 0});
  EXPECT_NEAR(world.x / canvas->transform()->localScale().x, 200, 1e-2f);
  EXPECT_NEAR(world.y / canvas->transform()->localScale().y, -300, 1e-2f);
  ExpectNear(Vector2(card->transform()->position()), Vector2(world));
  ExpectNear(canvas->ScreenToCanvasPoint(screen), {200, -300}, 1e-2f);
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(screen), card);
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(screen + Vector2(60 * c.pixelsPerUnit, 0)), nullptr);
  ASSERT_EQ(frame.batches.size(), 1u);
  const Vector2 lowerLeft = screen - Vector2(50 * c.pixelsPerUnit);
  ExpectNear(frame.batches[0].vertices[0].position, {lowerLeft.x, c.height - lowerLeft.y}, 1e-2f);

  // The canvas follows its camera.
  camera->transform()->SetPosition({3, -2, -10});
  Draw();
  ExpectNear(camera->WorldToScreenPoint(card->transform()->position()), Engine::Vector3(screen, 10.0f), 1e-2f);
  EXPECT_EQ(Engine::GraphicRaycaster::Raycast(screen), card);

  // Without any camera it is drawn as screen space.
  Engine::GameObject::DestroyImmediate(camera->gameObject());
  Draw();
  EXPECT_EQ(canvas->camera(), nullptr);
  ExpectNear(Vector2(card->transform()->position()), screen, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraCanvasTest,
                         ::testing::Values(CameraCanvasCase{"Reference", 720, 1280, 1.0f, 0.01f},
                                           CameraCanvasCase{"Larger", 1080, 1920, 1.5f, 0.01f},
                                           CameraCanvasCase{"Narrower", 540, 1280, 0.75f, 0.0075f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EngineTests
