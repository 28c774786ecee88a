#pragma once
// A body of the 2D physics world on its object. Colliders on the object and on its children
// (down to the next object with a body of its own) are its fixtures. While the component is
// active and enabled its body is in the world; disabled or on an inactive object it leaves the
// world (keeping its pose and velocity) and comes back on enable; destroyed, it goes with it.
// Moves: a dynamic body is moved by the world (AddForce, velocity, gravity); MovePosition and
// MoveRotation are turned into a velocity over the next step, so a moving kinematic body pushes
// dynamic ones. A kinematic body whose transform is moved by something else (an animation, a
// parent) is moved the same way: each step takes it to where its transform was when the step
// began. A dynamic or static body whose transform is set is put there. Type and mass changes
// apply at once between steps, or when the running step ends.
#include <vector>

#include "Core/Script.h"
#include "Math/Vector.h"

class b2Body;

namespace Engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

struct Rigidbody2DSettings {
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;           // of a dynamic body, whatever the size of its colliders
  float drag = 0.0f;           // linear damping
  float angularDrag = 0.05f;   // angular damping
  float gravityScale = 1.0f;
  bool bullet = false;         // continuous collision against other dynamic bodies too
};

class Rigidbody2D : public Script<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(const Rigidbody2DSettings& settings);
  // A copy of the settings, not of the body: the clone makes its own when it wakes.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  const Rigidbody2DSettings& settings() const { return settings_; }
  // Each setting as its own setter below applies it.
  void SetSettings(const Rigidbody2DSettings& settings);

  RigidbodyType2D bodyType() const { return settings_.bodyType; }
  // A switch to kinematic or static stops the body (velocity zero).
  void SetBodyType(RigidbodyType2D type);

  // The dynamic body's mass (at least MinimumMass), whatever the size of its colliders.
  float mass() const { return settings_.mass; }
  void SetMass(float mass);
  float drag() const { return settings_.drag; }
  void SetDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float angularDrag);
  float gravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  // Continuous collision against other dynamic bodies too (static and kinematic ones always).
  bool isBullet() const { return settings_.bullet; }
  void SetBullet(bool bullet);

  // World units per second; degrees per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A force in world units (mass * units / s^2) applied over the next step, at the centre of mass.
  void AddForce(Vector2 force);
  // Moves the body to this world position / rotation (degrees) over the next step.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float degrees);

  // The body's world position and rotation (degrees) as of the last step (or its transform's
  // when it has no body yet).
  Vector2 position() const;
  float rotation() const;

  // A mass below this is taken as this.
  static constexpr float MinimumMass = 0.0001f;

  // Its colliders with fixtures on this body.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnEngineNotice(Notice notice) override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  Rigidbody2DSettings settings_;
  Vector2 velocity_{0.0f};         // kept while there is no body
  float angularVelocity_ = 0.0f;   // radians per second, kept while there is no body

  // The world's side, never copied.
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::size_t listIndex_ = static_cast<std::size_t>(-1);  // place in the world's body list
  Matrix4x4 syncedMatrix_{0.0f};  // the transform's world matrix as the last sync left it
  Vector2 syncedScale_{1.0f};     // the world scale its colliders' fixtures were built at
  Vector2 syncedPosition_{0.0f};  // the body's pose as the last sync left it (radians)
  float syncedAngle_ = 0.0f;
  bool leaving_ = false;          // being destroyed: colliders look past it
  Vector2 moveTarget_{0.0f};
  float moveAngle_ = 0.0f;        // radians
  bool movePending_ = false;
  bool rotatePending_ = false;
  bool restoreVelocity_ = false;  // a kinematic move's velocity lasts one step
  bool followsTransform_ = false; // this step's move came from the transform, which stays as it is
  Vector2 keptVelocity_{0.0f};
  float keptAngularVelocity_ = 0.0f;
};

}  // namespace Engine
