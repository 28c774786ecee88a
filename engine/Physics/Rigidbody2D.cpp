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

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Script<Rigidbody2D>(other),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      gravityScale_(other.gravityScale_),
      bullet_(other.bullet_),
      velocity_(other.velocity()),
      angularVelocity_(other.body_ != nullptr ? other.body_->GetAngularVelocity() : other.angularVelocity_) {}

// A body never woken (or one whose destroy notice did not come) still lets go of its world.
Rigidbody2D::~Rigidbody2D() {
  if (body_ != nullptr) PhysicsWorld::Get().Forget(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  movePending_ = rotatePending_ = false;
  if (type != RigidbodyType2D::Dynamic) {
    velocity_ = Vector2(0.0f);
    angularVelocity_ = 0.0f;
  }
  if (body_ != nullptr) PhysicsWorld::Get().Ask(this, Request::BodySettings);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, MinimumMass);
  if (body_ != nullptr) PhysicsWorld::Get().Ask(this, Request::BodySettings);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::max(angularDrag, 0.0f);
  if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_ != nullptr) body_->SetBullet(bullet);
}

Vector2 Rigidbody2D::velocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return Vector2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_ != nullptr && bodyType_ != RigidbodyType2D::Static) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
  return (body_ != nullptr ? body_->GetAngularVelocity() : angularVelocity_) * DegreesPerRadian;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond / DegreesPerRadian;
  if (body_ != nullptr && bodyType_ != RigidbodyType2D::Static) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (body_ != nullptr && bodyType_ == RigidbodyType2D::Dynamic) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::MovePosition(Vector2 worldPosition) {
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
  return body_->GetAngle() * DegreesPerRadian;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Ask(this, Request::BodyEnable); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Ask(this, Request::BodyDisable); }

void Rigidbody2D::OnEngineNotice(Notice notice) {
  if (notice == Notice::Destroy) PhysicsWorld::Get().Forget(this);
}

}  // namespace Engine
