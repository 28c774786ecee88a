#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../CoreTestSupport.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/Transform.h"
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/PolygonCollider2D.h"
#include "Physics/Rigidbody2D.h"

namespace EngineTests {
namespace {

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::GameObject;
using Engine::Physics2D;
using Engine::PolygonCollider2D;
using Engine::Rigidbody2D;
using Engine::RigidbodyType2D;
using Engine::SimulationMode2D;
using Engine::Vector2;
using Engine::Vector3;

constexpr float Step = 0.02f;

// A box board in world units: a static floor whose top is at y = 0, and helpers that place
// bodies and colliders on it. Every case steps the world by hand unless it says otherwise.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    floor_ = Collider<BoxCollider2D>("floor", {0, -0.5f});
    floor_->SetSize({20, 1});
  }

  template <class C>
  C* Collider(const char* name, Vector2 at, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(Vector3(at, 0));
    return go->AddComponent<C>();
  }
  template <class C>
  C* Body(const char* name, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    C* c = Collider<C>(name, at);
    c->gameObject()->template AddComponent<Rigidbody2D>()->SetBodyType(type);
    return c;
  }
  static Rigidbody2D* RbOf(const Engine::Component* c) { return c->GetComponent<Rigidbody2D>(); }
  static Vector2 At(const Engine::Component* c) { return Vector2(c->transform()->position()); }
  static void Simulate(int steps) {
    for (int i = 0; i < steps; ++i) Physics2D::Simulate(Step);
  }

  BoxCollider2D* floor_ = nullptr;
};

TEST_F(PhysicsTest, DroppedBoxComesToRestOnTheFloorAndItsTransformFollows) {
  auto* box = Body<BoxCollider2D>("box", {0.3f, 3});
  Simulate(200);
  EXPECT_NEAR(At(box).y, 0.5f, 0.02f);
  EXPECT_NEAR(At(box).x, 0.3f, 1e-3f);
  EXPECT_NEAR(RbOf(box)->velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(RbOf(box)->position(), At(box));
  EXPECT_TRUE(box->IsTouching(*floor_));
  EXPECT_TRUE(floor_->IsTouching(*box));
  EXPECT_EQ(floor_->attachedRigidbody(), nullptr) << "a collider without a body gets a static one of its own";
}

TEST_F(PhysicsTest, TouchingListsTheContactsOfTheLastStepOnly) {
  auto* a = Body<CircleCollider2D>("a", {0, 0.5f});
  auto* b = Body<CircleCollider2D>("b", {3, 0.5f});
  EXPECT_TRUE(a->touching().empty()) << "nothing before the first step";
  Simulate(1);
  ASSERT_EQ(a->touching().size(), 1u);
  EXPECT_EQ(a->touching()[0].Get(), floor_);
  EXPECT_FALSE(a->IsTouching(*b));
  EXPECT_EQ(floor_->touching().size(), 2u);
  // Lifted clear, the contact is gone after the next steps.
  RbOf(a)->SetGravityScale(0);
  RbOf(a)->SetVelocity({0, 0});
  a->transform()->SetPosition({0, 4, 0});
  Simulate(2);
  EXPECT_TRUE(a->touching().empty());
  EXPECT_FALSE(floor_->IsTouching(*a));
  EXPECT_TRUE(floor_->IsTouching(*b));
}

TEST_F(PhysicsTest, MovingKinematicBodyPushesADynamicItem) {
  auto* item = Body<CircleCollider2D>("item", {0, 0.5f});
  auto* pusher = Body<BoxCollider2D>("pusher", {-2, 0.5f}, RigidbodyType2D::Kinematic);
  Simulate(20);
  const float start = At(item).x;
  for (int i = 0; i < 100; ++i) {
    RbOf(pusher)->MovePosition(RbOf(pusher)->position() + Vector2(2.0f * Step, 0));
    Simulate(1);
  }
  EXPECT_NEAR(At(pusher).x, 2.0f, 1e-3f) << "the move is exact over the steps";
  EXPECT_NEAR(At(pusher).y, 0.5f, 1e-4f) << "gravity does not move a kinematic body";
  EXPECT_GT(At(item).x, start + 2.5f) << "pushed ahead of the box";
  EXPECT_EQ(RbOf(pusher)->velocity(), Vector2(0)) << "a move's velocity lasts its step";
}

// A kinematic body whose transform is animated (a claw finger) moves by velocity toward it, so
// it pushes rather than jumps through what it meets.
TEST_F(PhysicsTest, KinematicBodyFollowsItsAnimatedTransformAndPushes) {
  auto* item = Body<CircleCollider2D>("item", {0, 0.5f});
  auto* finger = Body<BoxCollider2D>("finger", {-2, 0.5f}, RigidbodyType2D::Kinematic);
  Simulate(20);
  for (int i = 1; i <= 100; ++i) {
    finger->transform()->SetPosition({-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
    Simulate(1);
  }
  EXPECT_NEAR(At(finger).x, 2.0f, 1e-3f);
  EXPECT_GT(At(item).x, 2.5f);
}

TEST_F(PhysicsTest, RestingBodyPutElsewhereFallsFromThere) {
  auto* box = Body<BoxCollider2D>("box", {0, 0.5f});
  Simulate(100);  // long enough to fall asleep
  box->transform()->SetPosition({2, 4, 0});
  Simulate(1);
  EXPECT_EQ(RbOf(box)->position().x, 2.0f);
  Simulate(150);
  EXPECT_NEAR(At(box).y, 0.5f, 0.02f);
  EXPECT_NEAR(At(box).x, 2.0f, 1e-3f);
}

// A box fallen asleep on a shelf (a kinematic plate, as a claw finger is) falls when the shelf
// goes, however it goes: nothing is left hanging in the air.
TEST_F(PhysicsTest, SleepingBodyFallsWhenItsSupportGoes) {
  const std::vector<std::pair<const char*, std::function<void(BoxCollider2D*)>>> ways = {
      {"collider off", [](BoxCollider2D* shelf) { shelf->SetEnabled(false); }},
      {"body off", [](BoxCollider2D* shelf) { RbOf(shelf)->SetEnabled(false); }},
      {"object inactive", [](BoxCollider2D* shelf) { shelf->gameObject()->SetActive(false); }},
      {"object destroyed", [](BoxCollider2D* shelf) { Engine::Object::DestroyImmediate(shelf->gameObject()); }},
      {"collider destroyed", [](BoxCollider2D* shelf) { Engine::Object::DestroyImmediate(shelf); }},
      {"shape changed", [](BoxCollider2D* shelf) { shelf->SetSize({0.2f, 0.2f}); }},
  };
  for (const auto& [way, takeAway] : ways) {
    auto* shelf = Body<BoxCollider2D>("shelf", {0, 2}, RigidbodyType2D::Kinematic);
    shelf->SetSize({3, 0.2f});
    Engine::Ref<GameObject> shelfObject = shelf->gameObject();
    auto* box = Body<BoxCollider2D>("box", {0.8f, 2.6f});
    Simulate(150);
    ASSERT_NEAR(At(box).y, 2.6f, 0.02f) << way;
    takeAway(shelf);
    Simulate(100);
    EXPECT_NEAR(At(box).y, 0.5f, 0.02f) << way << ": it fell to the floor";
    Engine::Object::DestroyImmediate(box->gameObject());
    if (shelfObject) Engine::Object::DestroyImmediate(shelfObject.Get());
  }
}

// A body at rest with its collider off (a held item put down) meets what it overlaps when the
// collider comes back on.
TEST_F(PhysicsTest, RestingBodyWhoseColliderComesBackOnMeetsWhatItOverlaps) {
  auto* ball = Body<CircleCollider2D>("ball", {0, 3});
  RbOf(ball)->SetGravityScale(0);
  ball->SetEnabled(false);
  Simulate(100);  // asleep
  auto* hub = Collider<CircleCollider2D>("hub", {0.6f, 3});
  Simulate(1);
  ball->SetEnabled(true);
  Simulate(2);
  EXPECT_TRUE(ball->IsTouching(*hub));
  Simulate(30);
  EXPECT_LT(At(ball).x, -0.2f) << "pushed out of the hub";
}

TEST_F(PhysicsTest, ColliderSwitchedOffTouchesNothingAndComesBack) {
  auto* box = Body<BoxCollider2D>("box", {0, 0.5f});
  Simulate(5);
  ASSERT_TRUE(box->IsTouching(*floor_));
  floor_->SetEnabled(false);
  EXPECT_TRUE(floor_->touching().empty()) << "a switched-off collider's own list empties at once";
  Simulate(1);
  EXPECT_FALSE(box->IsTouching(*floor_));
  Simulate(30);
  EXPECT_LT(At(box).y, 0.0f) << "it fell through";
  EXPECT_FALSE(Physics2D::Overlap(*box, *floor_)) << "an overlap test sees no switched-off collider";
  // Back on, the floor stops what falls onto it again.
  auto* second = Body<BoxCollider2D>("second", {3, 2});
  floor_->SetEnabled(true);
  Simulate(100);
  EXPECT_NEAR(At(second).y, 0.5f, 0.02f);
  EXPECT_TRUE(second->IsTouching(*floor_));
  // Off and on again between two steps, it is listed again after the next.
  second->SetEnabled(false);
  second->SetEnabled(true);
  Simulate(1);
  EXPECT_TRUE(second->IsTouching(*floor_));
  EXPECT_TRUE(floor_->IsTouching(*second));
}

TEST_F(PhysicsTest, TriggerReportsADynamicItemWithoutStoppingIt) {
  auto* trigger = Collider<BoxCollider2D>("trigger", {0, 2});
  trigger->SetSettings({.isTrigger = true, .friction = -1});
  EXPECT_EQ(trigger->friction(), 0.0f) << "a friction below none is none";
  auto* ball = Body<CircleCollider2D>("ball", {0, 2.2f});
  ball->SetRadius(0.2f);
  Simulate(1);
  EXPECT_TRUE(trigger->IsTouching(*ball));
  EXPECT_TRUE(ball->IsTouching(*trigger));
  Simulate(100);
  EXPECT_NEAR(At(ball).y, 0.2f, 0.02f) << "it fell through the trigger onto the floor";
  EXPECT_FALSE(trigger->IsTouching(*ball));
}

// Box2D pairs nothing with a kinematic body but dynamic ones: a claw's sensor against a wall is
// answered by the direct overlap test.
TEST_F(PhysicsTest, KinematicSensorAgainstStaticWallIsSeenByOverlapOnly) {
  auto* wall = Collider<BoxCollider2D>("wall", {3, 2});
  wall->SetSize({1, 4});
  auto* sensor = Body<CircleCollider2D>("sensor", {0, 2}, RigidbodyType2D::Kinematic);
  sensor->SetIsTrigger(true);
  EXPECT_FALSE(Physics2D::Overlap(*sensor, *wall));
  for (int i = 0; i < 50 && !Physics2D::Overlap(*sensor, *wall); ++i) {
    RbOf(sensor)->MovePosition(RbOf(sensor)->position() + Vector2(0.1f, 0));
    Simulate(1);
  }
  EXPECT_TRUE(Physics2D::Overlap(*sensor, *wall));
  EXPECT_TRUE(Physics2D::Overlap(*wall, *sensor));
  EXPECT_NEAR(At(sensor).x, 2.0f, 0.05f) << "stopped at the first step that reached the wall";
  Simulate(2);
  EXPECT_FALSE(sensor->IsTouching(*wall)) << "no contact between a kinematic and a static body";
  EXPECT_FALSE(Physics2D::Overlap(*sensor, *sensor));
  sensor->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Overlap(*sensor, *wall));
}

// A unit box at the origin against shapes of each kind, near and far; the shapes are in pixels
// under a canvas scaled to world units.
TEST_F(PhysicsTest, OverlapOfEachShapeKindInWorldUnits) {
  GameObject* canvas = GameObject::Create("canvas");
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});  // pixels to world units
  auto* box = Collider<BoxCollider2D>("box", {0, 0}, canvas);
  box->SetSize({100, 100});
  const std::vector<std::pair<const char*, std::function<Engine::Collider2D*(GameObject*)>>> makers = {
      {"circle", [](GameObject* go) { return go->AddComponent<CircleCollider2D>(); }},
      {"box", [](GameObject* go) { return go->AddComponent<BoxCollider2D>(); }},
      {"triangle", [](GameObject* go) {
         auto* p = go->AddComponent<PolygonCollider2D>();
         p->SetPoints({{-50, -50}, {50, -50}, {0, 50}});
         return p;
       }}};
  for (const auto& [name, make] : makers) {
    for (auto [x, overlaps] : {std::pair{90.0f, true}, std::pair{115.0f, false}}) {
      GameObject* go = GameObject::Create(name, canvas);
      go->transform()->SetLocalPosition({x, 0, 0});
      Engine::Collider2D* c = make(go);
      if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->SetRadius(50);
      if (auto* b = dynamic_cast<BoxCollider2D*>(c)) b->SetSize({100, 100});
      EXPECT_EQ(Physics2D::Overlap(*box, *c), overlaps) << name << " at " << x;
      Engine::Object::DestroyImmediate(go);
    }
  }
}

TEST_F(PhysicsTest, ScaleChangeRebuildsTheFixture) {
  auto* hub = Collider<CircleCollider2D>("hub", {0, 3});
  auto* ball = Body<CircleCollider2D>("ball", {1.5f, 3});
  RbOf(ball)->SetGravityScale(0);
  Simulate(1);
  EXPECT_FALSE(ball->IsTouching(*hub));
  hub->transform()->SetLocalScale({2.5f, 2.5f, 1});
  EXPECT_TRUE(Physics2D::Overlap(*hub, *ball)) << "the overlap test reads the scale of now";
  Simulate(1);
  EXPECT_TRUE(ball->IsTouching(*hub)) << "the bigger circle touches what the small one did not";
  Simulate(30);
  EXPECT_GT(At(ball).x, 1.7f) << "and pushes it out";
}

TEST_F(PhysicsTest, ScaledBodyRebuildsItsFixtures) {
  auto* box = Body<BoxCollider2D>("box", {0, 3});
  box->SetSize({0.5f, 0.5f});
  Simulate(150);
  EXPECT_NEAR(At(box).y, 0.25f, 0.02f);
  box->transform()->SetLocalScale({4, 4, 1});
  Simulate(150);
  EXPECT_NEAR(At(box).y, 1.0f, 0.03f) << "rests on its new half height";
}

TEST_F(PhysicsTest, ChildColliderJoinsTheNearestAncestorBody) {
  GameObject* item = GameObject::Create("item");
  item->transform()->SetPosition({0, 3, 0});
  auto* rb = item->AddComponent<Rigidbody2D>();
  GameObject* part = GameObject::Create("part", GameObject::Create("mount", item));
  part->transform()->SetLocalPosition({1, 0, 0});
  auto* piece = part->AddComponent<BoxCollider2D>();
  EXPECT_EQ(piece->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliders(), std::vector<Engine::Collider2D*>{piece});
  Simulate(200);
  // The body falls with its child's shape: the piece rests on the floor, the body beside it.
  EXPECT_NEAR(At(piece).y, 0.5f, 0.03f);
  EXPECT_NEAR(item->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(At(piece).x - item->transform()->position().x, 1.0f, 1e-3f);
  // A body added later above a collider that had its own static body takes it over.
  auto* lone = Collider<BoxCollider2D>("lone", {5, 3});
  EXPECT_EQ(lone->attachedRigidbody(), nullptr);
  auto* later = lone->gameObject()->AddComponent<Rigidbody2D>();
  EXPECT_EQ(lone->attachedRigidbody(), later);
  Simulate(200);
  EXPECT_NEAR(At(lone).y, 0.5f, 0.03f);
  // A destroyed body hands its colliders back: they get a static body of their own.
  Engine::Object::DestroyImmediate(rb);
  EXPECT_EQ(piece->attachedRigidbody(), nullptr);
  const Vector2 before = At(piece);
  Simulate(10);
  EXPECT_EQ(At(piece), before);
}

TEST_F(PhysicsTest, BodyMadeKinematicStaysStillAndFollowsMovePosition) {
  auto* item = Body<CircleCollider2D>("item", {0, 3});
  Simulate(20);
  ASSERT_LT(RbOf(item)->velocity().y, -1.0f);
  RbOf(item)->SetBodyType(RigidbodyType2D::Kinematic);
  const Vector2 held = At(item);
  Simulate(20);
  EXPECT_EQ(At(item), held);
  EXPECT_EQ(RbOf(item)->velocity(), Vector2(0));
  RbOf(item)->MovePosition({1, 2.5f});
  Simulate(1);
  EXPECT_NEAR(At(item).x, 1.0f, 1e-4f);
  EXPECT_NEAR(At(item).y, 2.5f, 1e-4f);
  Simulate(5);
  EXPECT_NEAR(At(item).y, 2.5f, 1e-4f);
  // Back to dynamic, it falls again.
  RbOf(item)->SetBodyType(RigidbodyType2D::Dynamic);
  Simulate(150);
  EXPECT_NEAR(At(item).y, 0.5f, 0.02f);
}

// Fingers: kinematic bodies under a kinematic claw moved by MovePosition. They keep their place
// under the claw (one step behind it) and turn as their transforms are animated.
TEST_F(PhysicsTest, KinematicChildrenKeepTheirPlaceUnderAMovingParent) {
  auto* claw = Body<CircleCollider2D>("claw", {0, 3}, RigidbodyType2D::Kinematic);
  std::vector<Rigidbody2D*> fingers;
  for (float x : {-0.5f, 0.5f}) {
    GameObject* finger = GameObject::Create("finger", claw->gameObject());
    finger->transform()->SetLocalPosition({x, -0.6f, 0});
    finger->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.5f});
    fingers.push_back(finger->AddComponent<Rigidbody2D>());
    fingers.back()->SetBodyType(RigidbodyType2D::Kinematic);
  }
  for (int i = 1; i <= 40; ++i) {
    RbOf(claw)->MovePosition(RbOf(claw)->position() + Vector2(0.05f, -0.02f));
    fingers[0]->transform()->SetLocalEulerAngles({0, 0, 0.5f * static_cast<float>(i)});
    Simulate(1);
  }
  Simulate(1);  // the fingers catch up with the claw's last step
  EXPECT_NEAR(At(claw).x, 2.0f, 1e-3f);
  EXPECT_NEAR(At(claw).y, 2.2f, 1e-3f);
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    const Vector3 local = fingers[i]->transform()->localPosition();
    EXPECT_NEAR(local.x, i == 0 ? -0.5f : 0.5f, 1e-4f) << "finger " << i;
    EXPECT_NEAR(local.y, -0.6f, 1e-4f) << "finger " << i;
    EXPECT_NEAR(fingers[i]->position().x, At(fingers[i]).x, 1e-4f) << "finger " << i;
    EXPECT_NEAR(fingers[i]->position().y, At(fingers[i]).y, 1e-4f) << "finger " << i;
  }
  EXPECT_NEAR(fingers[0]->rotation(), 20.0f, 1e-3f);
  EXPECT_NEAR(fingers[0]->transform()->localEulerAngles().z, 20.0f, 1e-3f);
}

// A caught item: kinematic, collider off, moved under the claw; it rides along with its parent.
TEST_F(PhysicsTest, CaughtItemRidesWithItsNewParent) {
  auto* item = Body<CircleCollider2D>("item", {0, 0.5f});
  auto* claw = Body<BoxCollider2D>("claw", {0, 1.5f}, RigidbodyType2D::Kinematic);
  claw->SetIsTrigger(true);
  Simulate(10);
  RbOf(item)->SetBodyType(RigidbodyType2D::Kinematic);
  item->SetEnabled(false);
  item->transform()->SetParent(claw->transform(), true);
  const Vector2 offset = At(item) - At(claw);
  for (int i = 0; i < 50; ++i) {
    RbOf(claw)->MovePosition(RbOf(claw)->position() + Vector2(0, 0.06f));
    Simulate(1);
  }
  EXPECT_NEAR(At(claw).y, 4.5f, 1e-3f);
  EXPECT_NEAR((At(item) - At(claw)).y, offset.y, 1e-3f);
  // Its body reaches, in each step, where its transform was when the step began.
  EXPECT_NEAR(RbOf(item)->position().y, At(item).y - 0.06f, 1e-3f);
  Simulate(1);
  EXPECT_NEAR(RbOf(item)->position().y, At(item).y, 1e-4f);
  EXPECT_NEAR(At(claw).y, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, MassSetsTheResponseToAForceWhateverTheSize) {
  Physics2D::SetGravity({0, 0});
  auto* small = Body<CircleCollider2D>("small", {-3, 3});
  auto* big = Body<BoxCollider2D>("big", {3, 3});
  big->SetSize({2, 2});
  RbOf(small)->SetMass(2);
  RbOf(big)->SetSettings({.mass = 2, .angularDrag = 0});
  EXPECT_EQ(RbOf(big)->bodyType(), RigidbodyType2D::Dynamic);
  RbOf(small)->AddForce({10, 0});
  RbOf(big)->AddForce({10, 0});
  Simulate(1);
  EXPECT_NEAR(RbOf(small)->velocity().x, 5.0f * Step, 1e-5f);
  EXPECT_NEAR(RbOf(big)->velocity().x, 5.0f * Step, 1e-5f);
  Simulate(1);
  EXPECT_NEAR(RbOf(small)->velocity().x, 5.0f * Step, 1e-5f) << "a force lasts one step";
}

TEST_F(PhysicsTest, InactiveObjectLeavesTheWorldAndComesBack) {
  auto* box = Body<BoxCollider2D>("box", {0, 0.5f});
  auto* ball = Body<CircleCollider2D>("ball", {0, 3});
  Simulate(5);
  box->gameObject()->SetActive(false);
  Simulate(150);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "fell onto the floor where the box was";
  EXPECT_FALSE(ball->IsTouching(*box));
  // Back, the box is where its transform now is, with its old velocity.
  box->transform()->SetPosition({4, 3, 0});
  box->gameObject()->SetActive(true);
  EXPECT_EQ(RbOf(box)->position(), Vector2(4, 3));
  Simulate(150);
  EXPECT_NEAR(At(box).y, 0.5f, 0.02f);
  EXPECT_NEAR(At(box).x, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, DestroyedObjectTakesItsBodyAlong) {
  auto* ball = Body<CircleCollider2D>("ball", {0, 0.5f});
  Simulate(5);
  Engine::Object::DestroyImmediate(floor_->gameObject());
  Simulate(30);
  EXPECT_LT(At(ball).y, -0.5f);
  EXPECT_TRUE(ball->touching().empty());
}

TEST_F(PhysicsTest, InvalidShapesTouchNothingAndSaySo) {
  auto* flat = Collider<PolygonCollider2D>("flat", {0, 2});
  flat->SetPoints({{-1, 0}, {0, 0}, {1, 0}});
  auto* empty = Collider<BoxCollider2D>("empty", {0, 2});
  empty->SetSize({0, 1});
  auto* ball = Body<CircleCollider2D>("ball", {0, 2});
  EXPECT_EQ(Count(Engine::LogType::Warning), 2);
  EXPECT_FALSE(Physics2D::Overlap(*flat, *ball));
  EXPECT_FALSE(Physics2D::Overlap(*empty, *ball));
  Simulate(150);
  EXPECT_NEAR(At(ball).y, 0.5f, 0.02f);
  // Given a size, the box gets its fixture.
  empty->SetSize({4, 0.2f});
  auto* second = Body<CircleCollider2D>("second", {1, 4});
  Simulate(150);
  EXPECT_NEAR(At(second).y, 2.6f, 0.02f);
}

// An item that grows from nothing (a scale tween from 0) has no shape until it has a size, and
// says nothing about it.
TEST_F(PhysicsTest, ColliderScaledToNothingWaitsQuietlyForItsSize) {
  auto* hub = Collider<CircleCollider2D>("hub", {0, 3});
  hub->transform()->SetLocalScale({0, 0, 1});
  auto* ball = Body<CircleCollider2D>("ball", {0.6f, 3});
  RbOf(ball)->SetGravityScale(0);
  Simulate(2);
  EXPECT_FALSE(ball->IsTouching(*hub));
  EXPECT_FALSE(Physics2D::Overlap(*hub, *ball));
  hub->transform()->SetLocalScale({1, 1, 1});
  Simulate(1);
  EXPECT_TRUE(ball->IsTouching(*hub));
  EXPECT_EQ(Count(Engine::LogType::Warning), 0);
}

// The same bodies made in the same order and stepped alike land on the same bits.
TEST_F(PhysicsTest, SameInputsGiveTheSamePositions) {
  auto run = [this] {
    floor_ = Collider<BoxCollider2D>("floor", {0, -0.5f});
    floor_->SetSize({20, 1});
    for (float x : {-4.0f, 4.0f}) Collider<BoxCollider2D>("wall", {x, 4})->SetSize({1, 10});
    std::vector<Engine::Collider2D*> items;
    for (int i = 0; i < 30; ++i) {
      const Vector2 at(-3.0f + 0.21f * static_cast<float>(i % 28), 1.0f + 0.5f * static_cast<float>(i));
      if (i % 2 == 0) {
        auto* c = Body<CircleCollider2D>("ball", at);
        c->SetRadius(0.3f);
        items.push_back(c);
      } else {
        auto* b = Body<BoxCollider2D>("gem", at);
        b->SetSize({0.5f, 0.4f});
        items.push_back(b);
      }
    }
    Simulate(300);
    std::vector<Vector3> out;
    for (auto* c : items) out.push_back(c->transform()->position());
    return out;
  };
  Engine::Application::Shutdown();
  Physics2D::SetSimulationMode(SimulationMode2D::Script);
  const std::vector<Vector3> first = run();
  Engine::Application::Shutdown();
  Physics2D::SetSimulationMode(SimulationMode2D::Script);
  const std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "item " << i;
}

// A transform that runs a callback when the world writes a pose into it: the one place game
// code could run while a step is under way.
class ProbeTransform : public Engine::Transform {
 public:
  std::function<void()> onMove;
  void SetLocalPosition(const Vector3& p) override {
    Transform::SetLocalPosition(p);
    if (onMove && Physics2D::IsSimulating()) std::exchange(onMove, nullptr)();
  }
};

TEST_F(PhysicsTest, BodiesMadeOrDroppedDuringAStepWaitForItsEnd) {
  GameObject* faller = GameObject::Create("faller");
  auto* probe = faller->AddComponent<ProbeTransform>();
  probe->SetPosition({0, 3, 0});
  faller->AddComponent<CircleCollider2D>();
  faller->AddComponent<Rigidbody2D>();
  auto* doomed = Body<BoxCollider2D>("doomed", {3, 0.5f});
  CircleCollider2D* made = nullptr;
  bool madeDuringStep = false;
  probe->onMove = [&] {
    made = Body<CircleCollider2D>("made", {-3, 0.5f});
    madeDuringStep = made->attachedRigidbody() == nullptr;
    Engine::Object::DestroyImmediate(doomed->gameObject());
  };
  Simulate(1);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(madeDuringStep) << "the body is not made inside the step";
  EXPECT_EQ(made->attachedRigidbody(), RbOf(made)) << "it is made when the step ends";
  EXPECT_EQ(Count(Engine::LogType::Error), 0);
  Simulate(2);
  EXPECT_TRUE(made->IsTouching(*floor_));
  EXPECT_EQ(floor_->touching().size(), 1u) << "the dropped box is gone from the world";
}

TEST_F(PhysicsTest, ScriptModeStepsOnlyWhenAskedAndFixedUpdateModeByItself) {
  auto* ball = Body<CircleCollider2D>("ball", {0, 10});
  Frames(10, 0.1f);
  EXPECT_EQ(At(ball).y, 10.0f) << "script mode: nothing steps by itself";
  Physics2D::SetSimulationMode(SimulationMode2D::FixedUpdate);
  Frames(10, 0.1f);
  EXPECT_NEAR(At(ball).y, 10.0f - 0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(RbOf(ball)->velocity().y, -9.81f * 1.0f, 0.2f) << "a second of fixed steps";
}

TEST_F(PhysicsTest, ShutdownRestoresTheDefaults) {
  Physics2D::SetGravity({1, 2});
  Engine::Application::Shutdown();
  EXPECT_EQ(Physics2D::gravity(), Physics2D::DefaultGravity);
  EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::FixedUpdate);
}

}  // namespace
}  // namespace EngineTests
