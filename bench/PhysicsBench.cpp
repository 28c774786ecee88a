// One physics step of a full claw box, through the engine's wrapper (transforms synced in and
// out around the Box2D step, touching lists refreshed) beside bare Box2D stepping the same
// bodies with the same settings, in the same run. The box: a floor and two walls, 60 items
// (balls, square and hexagonal gems of the board's sizes, in pixels on a canvas scaled to world
// units), a kinematic claw with a trigger and three kinematic fingers. "Resting" steps the
// settled box with the claw parked; "Stirring" sweeps the claw through the items while the
// fingers swing. The ratio benchmark times both sides step by step, interleaved on the same
// world, and reports wrapper / bare (aim: at most 1.10).
#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/Transform.h"
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/PhysicsWorld.h"  // the wrapper's own world, copied for the bare side
#include "Physics/PolygonCollider2D.h"
#include "Physics/Rigidbody2D.h"
#include "Render/ViewSettings.h"

namespace {

using namespace Engine;

constexpr float Dt = 0.02f;
constexpr int ItemCount = 60;
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float U = ViewSettings::WorldUnitsPerReferencePixel;

struct Board {
  Rigidbody2D* claw = nullptr;
  std::vector<Rigidbody2D*> fingers;
  std::vector<Vector2> fingerOffsets;  // pixels under the claw
  int tick = 0;
};

GameObject* Node(const char* name, GameObject* parent, Vector2 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  go->transform()->SetLocalPosition(Vector3(at, 0));
  return go;
}

// The claw's pose at a tick, in pixels, and the fingers' swing in degrees.
Vector2 ClawAt(int tick, bool stirring) {
  if (!stirring) return {0, 650};
  const float t = static_cast<float>(tick);
  return {150.0f * std::sin(2 * Pi * t / 300), 650.0f - 420.0f * (0.5f - 0.5f * std::cos(2 * Pi * t / 200))};
}
float Swing(int tick, bool stirring) { return stirring ? 25.0f * std::sin(2 * Pi * static_cast<float>(tick) / 50) : 0.0f; }

Board BuildBoard() {
  Application::Shutdown();
  Physics2D::SetSimulationMode(SimulationMode2D::Script);
  Board b;
  GameObject* canvas = GameObject::Create("canvas");
  canvas->transform()->SetLocalScale(Vector3(U, U, 1));
  GameObject* box = Node("box", canvas, {0, 0});
  Node("floor", box, {0, -20})->AddComponent<BoxCollider2D>()->SetSize({700, 40});
  Node("left", box, {-330, 430})->AddComponent<BoxCollider2D>()->SetSize({40, 900});
  Node("right", box, {330, 430})->AddComponent<BoxCollider2D>()->SetSize({40, 900});
  GameObject* items = Node("collectionLayout", box, {0, 0});
  std::vector<Vector2> hexagon;
  for (int k = 0; k < 6; ++k) hexagon.emplace_back(26 * std::cos(k * Pi / 3), 26 * std::sin(k * Pi / 3));
  for (int i = 0; i < ItemCount; ++i) {
    const Vector2 at(-270.0f + 60.0f * static_cast<float>(i % 10) + 7.0f * static_cast<float>(i % 3),
                     40.0f + 62.0f * static_cast<float>(i / 10));
    GameObject* item = Node("item", items, at);
    switch (i % 3) {
      case 0: item->AddComponent<CircleCollider2D>()->SetRadius(28); break;
      case 1: item->AddComponent<BoxCollider2D>()->SetSize({44, 44}); break;
      default: item->AddComponent<PolygonCollider2D>()->SetPoints(hexagon); break;
    }
    item->AddComponent<Rigidbody2D>()->SetMass(1);
  }
  GameObject* claw = Node("claw", box, ClawAt(0, false));
  b.claw = claw->AddComponent<Rigidbody2D>();
  b.claw->SetBodyType(RigidbodyType2D::Kinematic);
  auto* trigger = claw->AddComponent<CircleCollider2D>();
  trigger->SetRadius(45);
  trigger->SetIsTrigger(true);
  for (float x : {-45.0f, 0.0f, 45.0f}) {
    GameObject* finger = Node("finger", claw, {x, -70});
    finger->AddComponent<BoxCollider2D>()->SetSize({14, 80});
    auto* rb = finger->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    b.fingers.push_back(rb);
    b.fingerOffsets.emplace_back(x, -70);
  }
  for (int i = 0; i < 300; ++i) Physics2D::Simulate(Dt);  // let the items settle
  return b;
}

// An idle board moves nothing but its items; a stirred one moves the claw and swings the
// fingers every step.
void StepWrapper(Board& b, bool stirring) {
  ++b.tick;
  if (!stirring) {
    Physics2D::Simulate(Dt);
    return;
  }
  const Vector2 claw = ClawAt(b.tick, stirring);
  b.claw->MovePosition(U * claw);
  const float swing = Swing(b.tick, stirring);
  b.fingers[0]->transform()->SetLocalEulerAngles({0, 0, swing});
  b.fingers[2]->transform()->SetLocalEulerAngles({0, 0, -swing});
  Physics2D::Simulate(Dt);
}

// The Box2D bodies of the board's claw and fingers, for the bare side.
struct BareBoard {
  b2World* world = nullptr;
  b2Body* claw = nullptr;
  std::vector<b2Body*> fingers;
  std::vector<Vector2> fingerOffsets;
};

BareBoard BareOf(const Board& board) {
  BareBoard bare;
  bare.world = &PhysicsWorld::Get().world();
  auto bodyOf = [&bare](const Rigidbody2D* rb) {
    for (b2Body* b = bare.world->GetBodyList(); b != nullptr; b = b->GetNext()) {
      if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b;
    }
    return static_cast<b2Body*>(nullptr);
  };
  bare.claw = bodyOf(board.claw);
  for (const Rigidbody2D* f : board.fingers) bare.fingers.push_back(bodyOf(f));
  bare.fingerOffsets = board.fingerOffsets;
  return bare;
}

// What a hand-written Box2D board would do: kinematic velocities that reach the claw's and the
// fingers' poses over the step, the step, then the kinematic bodies stopped.
void MoveKinematic(b2Body* body, b2Vec2 target, float angle) {
  body->SetLinearVelocity((1.0f / Dt) * (target - body->GetPosition()));
  body->SetAngularVelocity((angle - body->GetAngle()) / Dt);
}

void StepBare(BareBoard& w, Board& board, bool stirring) {
  ++board.tick;
  if (!stirring) {
    w.world->Step(Dt, Physics2D::VelocityIterations, Physics2D::PositionIterations);
    return;
  }
  const Vector2 claw = U * ClawAt(board.tick, stirring);
  MoveKinematic(w.claw, b2Vec2(claw.x, claw.y), 0.0f);
  const float swing = Swing(board.tick, stirring) * Pi / 180.0f;
  for (std::size_t i = 0; i < w.fingers.size(); ++i) {
    const Vector2 at = claw + U * w.fingerOffsets[i];
    MoveKinematic(w.fingers[i], b2Vec2(at.x, at.y), i == 0 ? swing : i == 2 ? -swing : 0.0f);
  }
  w.world->Step(Dt, Physics2D::VelocityIterations, Physics2D::PositionIterations);
  w.claw->SetLinearVelocity(b2Vec2_zero);
  for (b2Body* f : w.fingers) {
    f->SetLinearVelocity(b2Vec2_zero);
    f->SetAngularVelocity(0.0f);
  }
}

void WrapperStep(benchmark::State& state) {
  const bool stirring = state.range(0) != 0;
  Board board = BuildBoard();
  for (auto _ : state) StepWrapper(board, stirring);
  Application::Shutdown();
}

// Both sides step the same world in turn (the wrapper's Simulate, then Box2D's own Step with
// the kinematic velocities set by hand), so that they meet the same bodies in the same state;
// two worlds would part ways within a few hundred steps of a stirred box.
void StepRatio(benchmark::State& state) {
  const bool stirring = state.range(0) != 0;
  Board board = BuildBoard();
  BareBoard bare = BareOf(board);
  using Clock = std::chrono::steady_clock;
  Clock::duration wrapper{}, plain{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    StepWrapper(board, stirring);
    const auto t1 = Clock::now();
    StepBare(bare, board, stirring);
    const auto t2 = Clock::now();
    wrapper += t1 - t0;
    plain += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wrapper_us"] = std::chrono::duration<double, std::micro>(wrapper).count() / n;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(wrapper).count() / std::chrono::duration<double>(plain).count();
  Application::Shutdown();
}

}  // namespace

BENCHMARK(WrapperStep)->ArgName("stirring")->Arg(0)->Arg(1);
BENCHMARK(StepRatio)->ArgName("stirring")->Arg(0)->Arg(1)->MinTime(2.0);

BENCHMARK_MAIN();
