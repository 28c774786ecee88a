/*
 * Keeps a body's settings and motion in the component and mirrors them into a Box2D body while one
 * exists. Setters store the value first, then either pass it straight to the body or, for type and
 * mass, ask PhysicsWorld, which queues the request during a step. Velocity and pose are read from
 * the live body, with the stored velocity or the transform as fallback. Angles are radians inside
 * and degrees in the public calls.
 */
#include "Physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <numbers>

#include "Core/Transform.h"
#include "Physics/PhysicsWorld.h"

namespace Engine {

namespace {
constexpr float DegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
using Request = PhysicsWorld::Request;
}  // namespace

// Takes the velocities from the live body when there is one, as the stored fields do not follow
// what the world does to it. The angular one bypasses angularVelocity(), which would give degrees.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Script<Rigidbody2D>(other),
      settings_(other.settings_),
      velocity_(other.velocity()),
      angularVelocity_(other.body_ != nullptr ? other.body_->GetAngularVelocity() : other.angularVelocity_) {}

Rigidbody2D::Rigidbody2D(const Rigidbody2DSettings& settings) { SetSettings(settings); }

// Going through the setters applies their limits: a mass of 0 is stored as 0.0001.
void Rigidbody2D::SetSettings(const Rigidbody2DSettings& settings) {
  SetBodyType(settings.bodyType);
  SetMass(settings.mass);
  SetDrag(settings.drag);
  SetAngularDrag(settings.angularDrag);
  SetGravityScale(settings.gravityScale);
  SetBullet(settings.bullet);
}

// A body never woken (or one whose destroy notice did not come) still lets go of its world.
Rigidbody2D::~Rigidbody2D() {
  if (body_ != nullptr) PhysicsWorld::Get().Forget(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == settings_.bodyType) return;
  settings_.bodyType = type;
  // Moves requested under the old type are dropped rather than carried over to the new one.
  movePending_ = rotatePending_ = false;
  if (type != RigidbodyType2D::Dynamic) {
    velocity_ = Vector2(0.0f);
    angularVelocity_ = 0.0f;
  }
  if (body_ != nullptr) PhysicsWorld::Get().Ask(this, Request::BodySettings);
}

void Rigidbody2D::SetMass(float mass) {
  settings_.mass = std::max(mass, MinimumMass);
  if (body_ != nullptr) PhysicsWorld::Get().Ask(this, Request::BodySettings);
}

void Rigidbody2D::SetDrag(float drag) {
  settings_.drag = std::max(drag, 0.0f);
  if (body_ != nullptr) body_->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
  settings_.angularDrag = std::max(angularDrag, 0.0f);
  if (body_ != nullptr) body_->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (body_ != nullptr) {
    body_->SetGravityScale(scale);
    // Box2D does not integrate a sleeping body, so without waking it a new scale would show no
    // effect until something else did.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetBullet(bool bullet) {
  settings_.bullet = bullet;
  if (body_ != nullptr) body_->SetBullet(bullet);
}

Vector2 Rigidbody2D::velocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return Vector2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  // A static body's value is stored but not passed on.
  if (body_ != nullptr && settings_.bodyType != RigidbodyType2D::Static) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
  return (body_ != nullptr ? body_->GetAngularVelocity() : angularVelocity_) * DegreesPerRadian;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond / DegreesPerRadian;
  if (body_ != nullptr && settings_.bodyType != RigidbodyType2D::Static) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::AddForce(Vector2 force) {
  // Without a dynamic body the force is dropped, not saved for later; `true` wakes a sleeping
  // body.
  if (body_ != nullptr && settings_.bodyType == RigidbodyType2D::Dynamic) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  // Only records the target, so a second call before the step replaces the first.
  moveTarget_ = worldPosition;
  movePending_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  moveAngle_ = degrees / DegreesPerRadian;
  rotatePending_ = true;
}

Vector2 Rigidbody2D::position() const {
  if (body_ == nullptr) return Vector2(transform()->position());
  const b2Vec2& p = body_->GetPosition();
  return Vector2(p.x, p.y);
}

float Rigidbody2D::rotation() const {
  if (body_ == nullptr) return transform()->eulerAngles().z;
  // Box2D does not wrap its angle, so a body that has turned twice can read 720.
  return body_->GetAngle() * DegreesPerRadian;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Ask(this, Request::BodyEnable); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Ask(this, Request::BodyDisable); }

void Rigidbody2D::OnEngineNotice(Notice notice) {
  // Forget rather than Ask, because a queued request could be served only after the component is
  // gone.
  if (notice == Notice::Destroy) PhysicsWorld::Get().Forget(this);
}

}  // namespace Engine
