// Placeholder bodies so the interface links while the world is written.
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/ColliderShape2D.h"
#include "Physics/Physics2D.h"
#include "Physics/PolygonCollider2D.h"
#include "Physics/Rigidbody2D.h"
#include "Core/Transform.h"

namespace Engine {

namespace {
// These two values back the getter and setter pairs below; in this file nothing else reads them,
// so changing gravity or mode moves no body.
Vector2 gGravity = Physics2D::DefaultGravity;
SimulationMode2D gMode = SimulationMode2D::FixedUpdate;
}  // namespace

Vector2 Physics2D::gravity() { return gGravity; }
void Physics2D::SetGravity(Vector2 gravity) { gGravity = gravity; }
SimulationMode2D Physics2D::simulationMode() { return gMode; }
void Physics2D::SetSimulationMode(SimulationMode2D mode) { gMode = mode; }
// Takes no step, whatever time is passed, which is why IsSimulating can answer false at any
// moment.
void Physics2D::Simulate(float) {}
bool Physics2D::IsSimulating() { return false; }
bool Physics2D::Overlap(const Collider2D&, const Collider2D&) { return false; }

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Script<Rigidbody2D>(other) {}
Rigidbody2D::~Rigidbody2D() = default;
void Rigidbody2D::SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
// The value is kept exactly as given, with no lower bound: SetMass(0) stores 0.
void Rigidbody2D::SetMass(float mass) { mass_ = mass; }
void Rigidbody2D::SetDrag(float drag) { drag_ = drag; }
void Rigidbody2D::SetAngularDrag(float angularDrag) { angularDrag_ = angularDrag; }
void Rigidbody2D::SetGravityScale(float scale) { gravityScale_ = scale; }
void Rigidbody2D::SetBullet(bool bullet) { bullet_ = bullet; }
Vector2 Rigidbody2D::velocity() const { return velocity_; }
void Rigidbody2D::SetVelocity(Vector2 velocity) { velocity_ = velocity; }
// Setter and getter both skip unit conversion, so 90 set is 90 read back.
float Rigidbody2D::angularVelocity() const { return angularVelocity_; }
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
void Rigidbody2D::AddForce(Vector2) {}
// Records the target only. position() below reads the transform, so it keeps reporting the old
// place until the transform itself changes.
void Rigidbody2D::MovePosition(Vector2 worldPosition) { moveTarget_ = worldPosition; }
void Rigidbody2D::MoveRotation(float degrees) { moveAngle_ = degrees; }
Vector2 Rigidbody2D::position() const { return Vector2(transform()->position()); }
float Rigidbody2D::rotation() const { return transform()->eulerAngles().z; }
void Rigidbody2D::OnEnable() {}
void Rigidbody2D::OnDisable() {}
void Rigidbody2D::OnEngineNotice(Notice) {}

// Copies the base and the four listed settings; a member not named here starts from its own
// default.
Collider2D::Collider2D(const Collider2D& other)
    : Script<Collider2D>(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}
Collider2D::~Collider2D() = default;
void Collider2D::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
void Collider2D::SetOffset(Vector2 offset) { offset_ = offset; }
void Collider2D::SetFriction(float friction) { friction_ = friction; }
void Collider2D::SetBounciness(float bounciness) { bounciness_ = bounciness; }
bool Collider2D::IsTouching(const Collider2D&) const { return false; }
// Returns without writing to the shape, so a caller has to check the result before reading it.
bool Collider2D::WorldShape(ColliderShape2D&) const { return false; }
void Collider2D::ShapeChanged() {}
void Collider2D::OnEnable() {}
void Collider2D::OnDisable() {}
void Collider2D::OnEngineNotice(Notice) {}

void BoxCollider2D::SetSize(Vector2 size) { size_ = size; }
// Leaves the outline as it was passed in, including points from an earlier use.
void BoxCollider2D::LocalOutline(LocalShape&) const {}
void CircleCollider2D::SetRadius(float radius) { radius_ = radius; }
void CircleCollider2D::LocalOutline(LocalShape&) const {}
// The vector arrives by value and is moved in, so passing a temporary copies no points. Unlike
// SetOffset's plain assignment, this hands over the whole buffer.
void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
void PolygonCollider2D::LocalOutline(LocalShape&) const {}

}  // namespace Engine
