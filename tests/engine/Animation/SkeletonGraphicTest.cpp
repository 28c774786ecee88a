/*
 * Draws the fixture skeleton through a canvas into a renderer that only records, and checks the
 * vertices of the last frame. SkeletonAnimation supplies the pose and SkeletonGraphic on the same
 * object turns its visible slots into quads, with the sprites of an atlas loaded from the content
 * folder. That atlas arrives only after a frame, so tests run frames before they expect quads. The
 * other checks cover how often the mesh is rebuilt, what a clone keeps and when the atlas is let
 * go.
 */
#include "Animation/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../ContentFolderFixture.h"
#include "../TinyPng.h"
#include "Animation/SkeletonAnimation.h"
#include "Assets/AssetStore.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "SkeletonFixture.h"
#include "UI/Canvas.h"
#include "UI/MeshModifier.h"

namespace EngineTests {
namespace {

using Engine::SkeletonAnimation;
using Engine::SkeletonGraphic;
using Engine::Vector2;

// The fixture's skeleton drawn on a reference-size canvas, 10 canvas units per skeleton unit,
// so a skeleton point (x, y) lands on screen pixel (360 + 10x, 640 - 10y).
class SkeletonGraphicTest : public ContentFolderTest {
 protected:
  // The screen size puts the canvas centre at pixel (360, 640), the origin of all expected
  // positions. The atlas files have to be written before a view asks for them.
  void SetUp() override {
    ContentFolderTest::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    Write("atlases/four.png", kPng);
    Write("atlases/hero.json", R"({"image": "four.png", "regions": {
        "arm_plain": {"x": 0, "y": 0, "width": 1, "height": 1},
        "hand_plain": {"x": 1, "y": 0, "width": 1, "height": 1},
        "arm_gold": {"x": 2, "y": 0, "width": 1, "height": 1} }})");
    data_ = Engine::SkeletonData::Parse(kSkeletonJson);
    canvas_ = Engine::GameObject::Create("canvas")->AddComponent<Engine::Canvas>();
  }
  void TearDown() override {
    // The base class goes first, while the renderer is still attached, so what it lets go can
    // still reach it. The screen then drops its pointer, since renderer_ goes with the fixture.
    ContentFolderTest::TearDown();
    Engine::Screen::SetRenderer(nullptr);
  }

  SkeletonGraphic* MakeView() {
    auto* go = Engine::GameObject::Create("hero", canvas_->gameObject());
    go->AddComponent<Engine::RectTransform>();
    // The animation is added before the graphic that draws it; tests reach it through the
    // graphic's skeleton().
    go->AddComponent<SkeletonAnimation>(data_);
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->SetScale(10.0f);
    return g;
  }
  // The drawn quads (four vertices each) of the last frame.
  std::vector<std::vector<Engine::Vertex>> Quads() const {
    // Copies the vertices, so quads taken in one frame can be compared with those of a later one.
    std::vector<std::vector<Engine::Vertex>> quads;
    for (const auto& b : renderer_.lastFrame().batches) {
      for (std::size_t i = 0; i + 4 <= b.vertices.size(); i += 4) quads.emplace_back(b.vertices.begin() + i, b.vertices.begin() + i + 4);
    }
    return quads;
  }
  static Vector2 Centre(const std::vector<Engine::Vertex>& q) {
    // The mean of the four corners, which is the middle of the quad however it is turned.
    return (q[0].position + q[1].position + q[2].position + q[3].position) / 4.0f;
  }

  Engine::NullRenderer renderer_;
  std::shared_ptr<const Engine::SkeletonData> data_;
  Engine::Canvas* canvas_ = nullptr;
};

void ExpectNear(Vector2 a, Vector2 b) {
  // Used for pixels and for texture coordinates alike. A hundredth is fine enough for both, as
  // neighbouring atlas regions are 0.25 apart.
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
}

TEST_F(SkeletonGraphicTest, DrawsTheSetupPoseWithTheAtlasSpritesInSlotOrder) {
  SkeletonGraphic* view = MakeView();
  Frames(1);
  EXPECT_TRUE(Quads().empty()) << "the atlas arrives a frame later";
  Frames(1);
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(renderer_.lastFrame().batches[0].texture, view->atlas()->texture());
  // The arm: 4 x 2 around (10, 0), corners lower-left, upper-left, upper-right, lower-right.
  ExpectNear(quads[0][0].position, {440, 650});
  // The arm spans x 8 to 12 and y -1 to 1, so its upper right corner is at (360 + 120, 640 - 10).
  ExpectNear(quads[0][2].position, {480, 630});
  // The hand: 2 x 2 scaled 2 along x, around (15, 0).
  ExpectNear(quads[1][0].position, {490, 650});
  ExpectNear(quads[1][2].position, {530, 630});
  // arm_plain is the top-left pixel: u 0..0.25, v 0.5..1.
  ExpectNear(quads[0][0].uv, {0.0f, 0.5f});
  ExpectNear(quads[0][2].uv, {0.25f, 1.0f});
  ExpectNear(quads[1][0].uv, {0.25f, 0.5f});
  // The slot's "80" is 128 of 255. The view's alpha of 0.5 below halves it to 64 / 255, while the
  // hand, without a slot colour, goes from 1 to 0.5.
  EXPECT_NEAR(quads[0][0].color.a, 128 / 255.0f, 1e-3f) << "the slot's colour";

  view->skeleton()->SetAlpha(0.5f);
  view->SetColor(Engine::Color(1, 0, 0, 1));
  Frames(1);
  EXPECT_NEAR(Quads()[0][0].color.a, 64 / 255.0f, 1e-3f);
  EXPECT_NEAR(Quads()[1][0].color.a, 0.5f, 1e-3f);
  EXPECT_EQ(Quads()[1][0].color.g, 0.0f) << "tinted by the graphic";
}

TEST_F(SkeletonGraphicTest, FollowsThePoseAtAKnownTimeAndHoldsItWhenFrozen) {
  SkeletonGraphic* view = MakeView();
  // A frame of no length lets the atlas load without moving any time, so the 0.5 s below are
  // exact.
  Frames(1, 0.0f);
  view->skeleton()->SetAnimation("wave", false);
  Frames(2, 0.25f);  // 0.5 s: the arm has turned 45 degrees and its slot is hidden
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // The hand sits 5 units along the arm. Turned by 45 degrees that is 3.54 right and 3.54 up from
  // (10, 0), and up is a smaller y on screen.
  const float d = 5.0f * std::sqrt(0.5f);
  ExpectNear(Centre(quads[0]), {360 + 10 * (10 + d), 640 - 10 * d});
  // The hand's x axis points up-right: its long side (4 units) runs along it.
  ExpectNear(quads[0][3].position - quads[0][0].position, Vector2(40 * std::sqrt(0.5f), -40 * std::sqrt(0.5f)));

  view->skeleton()->SetFreeze(true);
  Frames(2, 0.25f);
  ExpectNear(Centre(Quads()[0]), Centre(quads[0]));
  view->skeleton()->SetFreeze(false);
  // Time spent frozen is not caught up: the track goes on from 0.5 s. At 1 s the stepped move
  // lifts the arm by 10 and the hand stands 5 above it, at skeleton point (10, 15).
  Frames(2, 0.25f);  // 1 s: 90 degrees
  ExpectNear(Centre(Quads()[0]), {360 + 100, 640 - 10 * (10 + 5)});
}

// Counts the rebuilds of its object's graphic.
class RebuildCounter : public Engine::Script<RebuildCounter>, public Engine::MeshModifier {
 public:
  explicit RebuildCounter(int* count) : count_(count) {}
  // Runs as part of building the mesh, so every call stands for one rebuild; the mesh itself is
  // left unchanged.
  void ModifyMesh(Engine::Mesh& /*mesh*/) override { ++*count_; }

 private:
  int* count_;
};

TEST_F(SkeletonGraphicTest, AStillPoseIsNotRebuiltAndAMovingOneOncePerFrame) {
  SkeletonGraphic* view = MakeView();
  SkeletonAnimation* skeleton = view->skeleton();
  int rebuilds = 0;
  view->gameObject()->AddComponent<RebuildCounter>(&rebuilds);
  skeleton->SetAnimation("wave", true);
  // The atlas's arrival causes a rebuild of its own, which must be over before the counting
  // starts.
  Frames(2);  // the atlas arrives
  struct Step {
    const char* what;
    std::function<void()> change;
    int rebuilds;  // over three frames
  };
  // The steps build on one another: each starts from the state the one before left, so their order
  // matters. A change to the look costs one rebuild even while time stands still, and setting the
  // value it already has costs none.
  const Step steps[] = {
      {"playing", [] {}, 3},
      {"frozen", [&] { skeleton->SetFreeze(true); }, 0},
      {"a new alpha while frozen", [&] { skeleton->SetAlpha(0.5f); }, 1},
      {"the same alpha again", [&] { skeleton->SetAlpha(0.5f); }, 0},
      {"time scale 0", [&] {
         skeleton->SetFreeze(false);
         skeleton->SetTimeScale(0.0f);
       }, 0},
      {"a skin at time scale 0", [&] { skeleton->SetSkin("gold"); }, 1},
      {"time scale 1", [&] { skeleton->SetTimeScale(1.0f); }, 3},
  };
  for (const Step& step : steps) {
    step.change();
    // Taken after the change, so only rebuilds made during the three frames count.
    const int before = rebuilds;
    Frames(3);
    EXPECT_EQ(rebuilds - before, step.rebuilds) << step.what;
  }
}

TEST_F(SkeletonGraphicTest, SkinsSwapSpritesAndAClonePlaysAtItsOwnTimeScale) {
  SkeletonGraphic* view = MakeView();
  ASSERT_TRUE(view->skeleton()->SetSkin("gold"));
  view->skeleton()->SetTimeScale(2.0f);
  Frames(2);
  ExpectNear(Quads()[0][0].uv, {0.5f, 0.5f});   // arm_gold
  ExpectNear(Quads()[1][0].uv, {0.25f, 0.5f});  // the hand falls back to the default skin

  auto* clone = Engine::Object::Instantiate(view->gameObject(), view->transform()->parent()->gameObject());
  auto* cloneView = clone->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(cloneView->timeScale(), 2.0f);
  cloneView->SetAnimation("wave", false);
  view->skeleton()->SetAnimation("wave", false);
  // At time scale 2 this frame of 0.25 s is 0.5 s of "wave", the moment the arm's slot hides. Both
  // views share a parent and were started together, so their hands lie on top of each other.
  Frames(1, 0.25f);
  EXPECT_NEAR(cloneView->state().current()->trackTime(), 0.5f, 1e-4f);
  const auto quads = Quads();
  ASSERT_EQ(quads.size(), 2u) << "the two hands (both arms hidden at 0.5 s)";
  ExpectNear(Centre(quads[0]), Centre(quads[1]));
  ExpectNear(quads[0][0].uv, quads[1][0].uv);
}

TEST_F(SkeletonGraphicTest, TheAtlasClaimGoesWithTheViewAndAMissingSpriteIsSkipped) {
  // Replaces the atlas from SetUp before any view has loaded it. Without a region for the arm its
  // slot draws nothing, and the hand is drawn as usual.
  Write("atlases/hero.json", R"({"image": "four.png", "regions": {"hand_plain": {"x": 1, "y": 0, "width": 1, "height": 1}}})");
  SkeletonGraphic* view = MakeView();
  Frames(2);
  EXPECT_EQ(Quads().size(), 1u) << "no arm sprite in this atlas";
  EXPECT_EQ(Engine::AssetStore::CachedCount(), 1u);
  Engine::Object::Destroy(view->gameObject());
  Frames(1);
  // The view held the last claim on the atlas, so one frame after Destroy both the cached asset
  // and its texture are gone.
  EXPECT_EQ(Engine::AssetStore::CachedCount(), 0u);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(renderer_.liveTextureCount(), 0u);
}

}  // namespace
}  // namespace EngineTests
