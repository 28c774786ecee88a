#pragma once
// The base of the 2D colliders: a shape in its transform's local units (the world scale is
// taken when its fixture is built, and the fixture is rebuilt when that scale changes), placed
// at `offset`, with a material (friction, bounciness) and a trigger flag (a sensor: it reports
// touching but does not push). It is a fixture of the nearest Rigidbody2D on its object or an
// ancestor, found when it is first enabled (a body added above it later takes it over); with
// none above it, it gets a static body of its own. Switched off (component disabled, object
// inactive) it touches nothing, by its collision filter.
// touching() lists the colliders it touched during the last step, as Box2D found the contacts
// then (from the poses at the step's start); weak handles, valid (or null) until the next step.
// Box2D pairs a kinematic or static body only with dynamic ones: use Physics2D::Overlap for the
// others.
#include <memory>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Math/Vector.h"

class b2Body;
class b2Fixture;

namespace Engine {

class Rigidbody2D;
class PhysicsWorld;
struct ColliderShape2D;

struct Collider2DSettings {
  bool isTrigger = false;
  Vector2 offset{0.0f};  // in the transform's local units
  float friction = 0.4f;
  float bounciness = 0.0f;  // restitution, 0 (none) to 1 (elastic)
};

class Collider2D : public Script<Collider2D> {
 public:
  ~Collider2D() override;

  const Collider2DSettings& settings() const { return settings_; }
  void SetSettings(const Collider2DSettings& settings);

  bool isTrigger() const { return settings_.isTrigger; }
  void SetIsTrigger(bool trigger);
  // In the transform's local units.
  Vector2 offset() const { return settings_.offset; }
  void SetOffset(Vector2 offset);
  float friction() const { return settings_.friction; }
  void SetFriction(float friction);
  // Restitution, 0 (none) to 1 (elastic).
  float bounciness() const { return settings_.bounciness; }
  void SetBounciness(float bounciness);

  bool IsTouching(const Collider2D& other) const;
  const std::vector<Ref<Collider2D>>& touching() const { return touching_; }

  // The body this collider is a fixture of; null when it has a static body of its own or none.
  Rigidbody2D* attachedRigidbody() const { return attached_; }

  // The shape in world units where its transform is now; false when it has no valid shape
  // (a zero size, a degenerate polygon).
  bool WorldShape(ColliderShape2D& shape) const;
  // The shape mapped by `toFrame` (from the transform's local units to a body's frame).
  bool BuildShape(const Matrix4x4& toFrame, ColliderShape2D& shape) const;

 protected:
  Collider2D() = default;
  // A copy of the settings, not of the fixture.
  Collider2D(const Collider2D& other);

  // The shape's points in the transform's local units, `offset` included. A circle gives its
  // centre and radius; the others a convex outline.
  struct LocalShape {
    bool circle = false;
    Vector2 center{0.0f};
    float radius = 0.0f;
    std::vector<Vector2> points;
  };
  virtual void LocalOutline(LocalShape& out) const = 0;
  // A shape setting changed: the fixture is rebuilt (at once, or after the running step).
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnEngineNotice(Notice notice) override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  Collider2DSettings settings_;

  // The world's side, never copied.
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;    // its own static body when no Rigidbody2D is above it
  b2Fixture* fixture_ = nullptr;
  std::vector<Ref<Collider2D>> touching_;
  bool inTouchList_ = false;     // in the world's list of colliders to clear before a refresh
  std::size_t listIndex_ = static_cast<std::size_t>(-1);  // in the world's own-body or child list
  Matrix4x4 syncedMatrix_{0.0f};  // own body: its world matrix; on a child: relative to its body
  Vector2 builtScale_{1.0f};      // own body: the world scale its fixture was built at
};

}  // namespace Engine
