/*
 * Forwards gravity, mode and stepping to the single PhysicsWorld, created on first use, while the
 * overlap test works from the two colliders' shapes without asking that world.
 */
#include "Physics/Physics2D.h"

#include <box2d/b2_collision.h>

#include "Physics/Collider2D.h"
#include "Physics/ColliderShape2D.h"
#include "Physics/PhysicsWorld.h"

namespace Engine {

Vector2 Physics2D::gravity() {
  const b2Vec2 g = PhysicsWorld::Get().world().GetGravity();
  return Vector2(g.x, g.y);
}

// Box2D does not wake sleeping bodies here; they stay at rest until something else wakes them.
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Get().world().SetGravity(b2Vec2(gravity.x, gravity.y)); }

SimulationMode2D Physics2D::simulationMode() { return PhysicsWorld::Get().mode(); }
void Physics2D::SetSimulationMode(SimulationMode2D mode) { PhysicsWorld::Get().SetMode(mode); }

void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }
bool Physics2D::IsSimulating() { return PhysicsWorld::Get().simulating(); }

bool Physics2D::Overlap(const Collider2D& a, const Collider2D& b) {
  if (&a == &b || !a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return false;
  ColliderShape2D sa, sb;
  if (!a.WorldShape(sa) || !b.WorldShape(sb)) return false;
  // Both shapes are already in world units, so placing them again by a pose would move them twice.
  b2Transform identity;
  identity.SetIdentity();
  return b2TestOverlap(&sa.shape(), 0, &sb.shape(), 0, identity, identity);
}

}  // namespace Engine
