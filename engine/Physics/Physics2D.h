#pragma once
// The 2D physics world: one Box2D world in world units (a transform's world position and
// rotation about z), stepped by the engine's fixed step or by the game's own script.
// Each Simulate copies moved transforms into their bodies, takes one Box2D step, copies the bodies
// that moved back into their transforms, then refreshes every collider's touching set; nothing
// is called back from inside a step, the game polls Collider2D::IsTouching / touching() after it.
// Bodies and fixtures are made and dropped only between steps: a request made while Simulate
// runs waits until the step has ended. Main thread only; Application::Shutdown empties the world
// and puts gravity and the simulation mode back to their defaults.
#include "Math/Vector.h"

namespace Engine {

class Collider2D;

enum class SimulationMode2D {
  FixedUpdate,  // the frame loop's physics phase steps by Time::fixedDeltaTime after each fixed update
  Script,       // nothing steps by itself; the game calls Simulate
};

class Physics2D {
 public:
  // Box2D's solver iterations per step, for every step the engine takes.
  static constexpr int VelocityIterations = 8;
  static constexpr int PositionIterations = 3;
  static constexpr Vector2 DefaultGravity{0.0f, -9.81f};

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);

  static SimulationMode2D simulationMode();
  static void SetSimulationMode(SimulationMode2D mode);

  // One step of `dt` seconds (ignored when not positive).
  static void Simulate(float dt);
  // True while Simulate runs.
  static bool IsSimulating();

  // Whether the two colliders' shapes overlap where their transforms are now, by a direct test
  // of the shapes (no contact needed, so it answers for pairs Box2D never pairs: a kinematic
  // sensor against a static wall). False when either is not active and enabled, or when both
  // are the same collider.
  static bool Overlap(const Collider2D& a, const Collider2D& b);
};

}  // namespace Engine
