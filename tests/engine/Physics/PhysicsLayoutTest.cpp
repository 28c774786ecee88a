/*
 * Loads a board from JSON text, builds live objects from it, steps the 2D world by hand and checks
 * where the ball rests, then dumps the tree back to JSON to compare it with the source. The
 * fixture declares WallsView to the component registry, since the layout names that type, and the
 * layout file must be written before Load asks for it. The second case loads nothing and reads
 * only the registry's text description.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ContentFolderFixture.h"
#include "Core/GameObject.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/LayoutDump.h"
#include "Layout/LayoutTemplate.h"
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/PolygonCollider2D.h"
#include "Physics/Rigidbody2D.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// A board view wired to its walls of any collider kind, as a game's board is.
class WallsView : public Engine::Script<WallsView> {
 public:
  // Held by the base type, so one list takes a box and a polygon. The layout fills it from node
  // names, in the order they are listed.
  std::vector<Engine::Ref<Engine::Collider2D>> walls;
  Engine::Ref<Engine::Collider2D> trigger;
};

// A box in pixels under a root scaled to world units: a floor and a sloped wall (a polygon), a
// kinematic sensor, and a ball that falls onto the floor.
const char* kBoard = R"({
  "name": "Board", "transform": {"localScale": [0.01, 0.01, 1]},
  "components": [{"type": "WallsView", "walls": ["Floor", "Slope"], "trigger": "Claw"}],
  "children": [
    {"name": "Floor", "transform": {"localPosition": [0, -50, 0]},
     "components": [{"type": "BoxCollider2D", "friction": 0.5, "size": [2000, 100]}]},
    {"name": "Slope", "transform": {"localPosition": [-600, 100, 0]},
     "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [100, 0], [0, 100]]}]},
    {"name": "Claw", "transform": {"localPosition": [400, 600, 0]},
     "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                    {"type": "CircleCollider2D", "isTrigger": true, "radius": 40}]},
    {"name": "Ball", "transform": {"localPosition": [0, 300, 0]},
     "components": [{"type": "CircleCollider2D", "radius": 30, "offset": [0, 0], "bounciness": 0.2},
                    {"type": "Rigidbody2D", "mass": 2, "gravityScale": 1.5, "bullet": true}]}
  ]
})";

class PhysicsLayoutTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    // SetUp runs before every test, but a static's initializer runs once per process, so the type
    // is declared a single time.
    static const bool declared = [] {
      Engine::ComponentRegistry::Declare<WallsView>("WallsView").Member("walls", &WallsView::walls).Member("trigger", &WallsView::trigger);
      return true;
    }();
    (void)declared;
    // The world now advances only through explicit Simulate calls, so the case decides the exact
    // number of steps.
    Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script);
  }
  // The template arrives through a callback, so this runs up to five frames until it does. It
  // returns null if nothing has come by then, and runs no frame if the callback fires at once.
  std::shared_ptr<const Engine::LayoutTemplate> Load(const std::string& name) {
    std::shared_ptr<const Engine::LayoutTemplate> got;
    handle_ = Engine::LayoutTemplate::Load(name, [&](std::shared_ptr<const Engine::LayoutTemplate> t) { got = std::move(t); });
    for (int i = 0; i < 5 && !got; ++i) Frames(1);
    return got;
  }
  Engine::LayoutHandle handle_;
};

TEST_F(PhysicsLayoutTest, ABoardLayoutCarriesBodiesAndCollidersThatSimulate) {
  Write("layouts/Board.json", kBoard);
  auto board = Load("Board");
  ASSERT_NE(board, nullptr) << (log_.empty() ? "" : log_.back().message);
  GameObject* root = board->Instantiate();
  ASSERT_NE(root, nullptr);
  auto* view = root->GetComponent<WallsView>();
  ASSERT_EQ(view->walls.size(), 2u);
  // The casts prove that each name resolved to the collider on its own node: Floor first as a box,
  // Slope second as a polygon.
  EXPECT_NE(dynamic_cast<Engine::BoxCollider2D*>(view->walls[0].Get()), nullptr);
  EXPECT_NE(dynamic_cast<Engine::PolygonCollider2D*>(view->walls[1].Get()), nullptr);
  GameObject* ball = root->FindChild("Ball");
  auto* rb = ball->GetComponent<Engine::Rigidbody2D>();
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_EQ(rb->gravityScale(), 1.5f);
  EXPECT_TRUE(rb->isBullet());
  EXPECT_EQ(ball->GetComponent<Engine::CircleCollider2D>()->attachedRigidbody(), rb)
      << "a collider listed before its body still joins it";
  EXPECT_EQ(root->FindChild("Claw")->GetComponent<Engine::Rigidbody2D>()->bodyType(), Engine::RigidbodyType2D::Kinematic);
  EXPECT_TRUE(view->trigger->isTrigger());

  // 150 steps of 0.02 are three simulated seconds, in which the ball drops from 300 pixels (3
  // world units) and settles.
  for (int i = 0; i < 150; ++i) Engine::Physics2D::Simulate(0.02f);
  // 30 px of radius on a floor whose top is at 0: the ball rests at 0.3 world units.
  EXPECT_NEAR(ball->transform()->position().y, 0.3f, 0.02f);
  // The root's scale of 0.01 makes 0.3 world units 30 pixels, and the tolerance of 2 pixels is the
  // same 0.02 units as above.
  EXPECT_NEAR(ball->transform()->localPosition().y, 30.0f, 2.0f) << "in the layout's pixels";
  EXPECT_TRUE(ball->GetComponent<Engine::Collider2D>()->IsTouching(*view->walls[0]));
  // The claw is kinematic, so gravity leaves it at 600 pixels. With a radius of 40 it reaches down
  // to 560, far above the floor's top.
  EXPECT_FALSE(Engine::Physics2D::Overlap(*view->trigger, *view->walls[0]));

  // The dump writes back what the layout set.
  const Engine::LayoutJson dump = Engine::LayoutDump::Write(*root);
  const Engine::LayoutJson source = Engine::LayoutJson::parse(kBoard);
  // Whole component arrays are compared, so a field lost or added by the dump fails. Index 0 is
  // Floor and index 2 is Claw.
  EXPECT_EQ(dump["children"][0]["components"], source["children"][0]["components"]);
  EXPECT_EQ(dump["children"][2]["components"], source["children"][2]["components"]);
}

TEST_F(PhysicsLayoutTest, TheRegistryListsThePhysicsFields) {
  const std::string dump = Engine::ComponentRegistry::Describe();
  // Each piece is searched for on its own, so the order of the description is free. The trailing
  // newline pins where a line ends, and the walls line depends on the fixture's declaration.
  for (const char* line : {"Rigidbody2D\n", "  bodyType: one of Dynamic, Kinematic, Static\n", "BoxCollider2D : Collider2D\n",
                           "  isTrigger: bool\n", "PolygonCollider2D : Collider2D\n", "  walls: list of path of a node with Collider2D\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  }
}

}  // namespace
