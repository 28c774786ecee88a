#include "Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Physics/Collider2D.h"
#include "Physics/ColliderShape2D.h"
#include "Physics/Rigidbody2D.h"
#include "Runtime/Log.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

constexpr std::size_t NotListed = static_cast<std::size_t>(-1);
// A world scale that moved by less than this share is the same scale: the matrix a rotating
// body leaves behind differs from the last one by rounding only.
constexpr float ScaleTolerance = 1e-5f;
// The same for a child collider's place relative to its body, in world units and matrix terms.
constexpr float RelativeTolerance = 1e-5f;

// Every collider is in one category; a switched-off one is in none and accepts none.
b2Filter FilterOn() { return b2Filter{}; }
b2Filter FilterOff() {
  b2Filter f;
  f.categoryBits = 0;
  f.maskBits = 0;
  return f;
}

struct Pose2 {
  b2Vec2 position;
  float angle;  // radians
};

Pose2 PoseOf(const Matrix4x4& m) { return Pose2{b2Vec2(m[3][0], m[3][1]), std::atan2(m[0][1], m[0][0])}; }
Vector2 ScaleOf(const Matrix4x4& m) {
  return Vector2(std::hypot(m[0][0], m[0][1]), std::hypot(m[1][0], m[1][1]));
}
// The sync's test of "did anything else move it": the matrix as the last sync left it, bit for
// bit (a -0 for a 0 only costs a needless put-back).
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }
bool SameScale(Vector2 a, Vector2 b) {
  for (int i = 0; i < 2; ++i) {
    const float span = std::max({std::abs(a[i]), std::abs(b[i]), 1e-6f});
    if (std::abs(a[i] - b[i]) > ScaleTolerance * span) return false;
  }
  return true;
}
bool Near(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      if (std::abs(a[c][r] - b[c][r]) > RelativeTolerance * std::max(1.0f, std::abs(a[c][r]))) return false;
    }
  }
  return true;
}
// The inverse of a body's pose (rotation then translation), as a matrix.
Matrix4x4 InversePose(const Pose2& pose) {
  const float c = std::cos(pose.angle), s = std::sin(pose.angle);
  Matrix4x4 m(1.0f);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
  m[3][0] = -(c * pose.position.x + s * pose.position.y);
  m[3][1] = -(-s * pose.position.x + c * pose.position.y);
  return m;
}
// An angle step taken the short way round.
float Wrapped(float radians) {
  constexpr float Pi = std::numbers::pi_v<float>;
  return radians - 2.0f * Pi * std::floor((radians + Pi) / (2.0f * Pi));
}

Rigidbody2D* BodyOwner(b2Body* body) { return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer); }
Collider2D* FixtureOwner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

}  // namespace

// The nearest Rigidbody2D on the collider's object or an ancestor, whatever its state, looking
// past one being destroyed.
Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D* c) {
  for (GameObject* o = c->gameObject(); o != nullptr; o = o->parent()) {
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
      if (!rb->leaving_) return rb;
    }
  }
  return nullptr;
}

namespace {

void CollidersBelow(GameObject* go, std::vector<Collider2D*>& out) {
  for (Collider2D* c : go->GetComponents<Collider2D>()) out.push_back(c);
  for (std::size_t i = 0; i < go->childCount(); ++i) CollidersBelow(go->GetChild(i), out);
}

b2BodyType TypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Writes a body's pose into its transform: world x and y (z kept) and the rotation about z.
// Bodies of a board share their parent, whose inverse is kept while its matrix stays the same;
// the rotation is made from the body's cosine and sine, which Box2D keeps, not from its angle.
struct ParentFrame {
  const Transform* parent = nullptr;
  Matrix4x4 matrix{0.0f};
  Matrix4x4 inverse{1.0f};
  b2Rot rotation{0.0f};
  bool singular = false;
};

void WriteTransform(Transform* t, const b2Transform& pose, bool movePosition, bool moveAngle, ParentFrame& frame) {
  const Transform* parent = t->parent();
  b2Rot parentRotation(0.0f);
  const Matrix4x4* inverse = nullptr;
  if (parent != nullptr) {
    const Matrix4x4& pm = parent->localToWorldMatrix();
    if (frame.parent != parent || frame.matrix != pm) {
      frame.parent = parent;
      frame.matrix = pm;
      frame.singular = std::abs(glm::determinant(pm)) < 1e-12f;  // a parent scaled to nothing
      frame.inverse = frame.singular ? Matrix4x4(1.0f) : glm::inverse(pm);
      frame.rotation.Set(PoseOf(pm).angle);
    }
    if (frame.singular) return;
    parentRotation = frame.rotation;
    inverse = &frame.inverse;
  }
  if (moveAngle) {
    // The rotation relative to the parent's, then its half angle: a quaternion about z.
    const b2Rot r = b2MulT(parentRotation, pose.q);
    const float w = std::sqrt(std::max(0.0f, 0.5f * (1.0f + r.c)));
    const float z = std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1.0f - r.c))), r.s);
    t->SetLocalRotation(Quaternion(w, 0.0f, 0.0f, z));
  }
  if (movePosition) {
    const Vector4 world(pose.p.x, pose.p.y, t->localToWorldMatrix()[3][2], 1.0f);
    t->SetLocalPosition(Vector3(inverse != nullptr ? *inverse * world : world));
  }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components torn down at exit may still ask for it.
  static PhysicsWorld& w = *new PhysicsWorld;
  return w;
}

PhysicsWorld::PhysicsWorld() {
  Reset();
  Application::Phase(FramePhase::Physics).Add([] {
    PhysicsWorld& w = Get();
    if (w.mode_ == SimulationMode2D::FixedUpdate) w.Simulate(Time::fixedDeltaTime());
  });
  Application::ShutdownPhase().Add([] { Get().Reset(); });
}

// Every object is gone by now (their hooks dropped their bodies); whatever is left belongs to
// the old world and goes with it.
void PhysicsWorld::Reset() {
  world_ = std::make_unique<b2World>(b2Vec2(Physics2D::DefaultGravity.x, Physics2D::DefaultGravity.y));
  world_->SetContactListener(&contactNotes_);
  contactNotes_.changed = false;
  mode_ = SimulationMode2D::FixedUpdate;
  simulating_ = false;
  compactPending_ = false;
  bodies_.clear();
  ownBodyColliders_.clear();
  childColliders_.clear();
  touched_.clear();
  pending_.clear();
  deadFixtures_.clear();
  deadBodies_.clear();
}

// --- lists: while a step runs an entry leaves a hole, filled after it ---

template <class T>
void PhysicsWorld::ListAdd(std::vector<T*>& list, T* item) {
  if (item->listIndex_ != NotListed) return;
  item->listIndex_ = list.size();
  list.push_back(item);
}

template <class T>
void PhysicsWorld::ListRemove(std::vector<T*>& list, T* item) {
  const std::size_t i = item->listIndex_;
  if (i == NotListed || i >= list.size() || list[i] != item) return;
  item->listIndex_ = NotListed;
  if (simulating_) {
    list[i] = nullptr;
    compactPending_ = true;
    return;
  }
  list[i] = list.back();
  list[i]->listIndex_ = i;
  list.pop_back();
}

template <class T>
void PhysicsWorld::Compact(std::vector<T*>& list) {
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex_ = i;
}

// --- requests ---

void PhysicsWorld::Ask(Component* who, Request request) {
  if (simulating_) {
    pending_.emplace_back(Ref<Component>(who), request);
    return;
  }
  Serve(who, request);
}

// Each request looks at the component's state as it is when served, so a queued enable of a
// component disabled again before the step ended does nothing.
void PhysicsWorld::Serve(Component* who, Request request) {
  switch (request) {
    case Request::BodyEnable: {
      auto* rb = static_cast<Rigidbody2D*>(who);
      if (!rb->isActiveAndEnabled() || rb->leaving_) return;
      b2Body* body = EnsureBody(rb);
      if (!body->IsEnabled()) {
        const Matrix4x4& m = rb->transform()->localToWorldMatrix();
        const Pose2 pose = PoseOf(m);
        body->SetTransform(pose.position, pose.angle);
        rb->syncedMatrix_ = m;
        rb->syncedPosition_ = Vector2(pose.position.x, pose.position.y);
        rb->syncedAngle_ = pose.angle;
        if (!SameScale(ScaleOf(m), rb->syncedScale_)) {
          rb->syncedScale_ = ScaleOf(m);
          for (Collider2D* c : rb->colliders_) BuildFixture(c);
          ApplyMass(rb);
        }
        body->SetEnabled(true);
      }
      ListAdd(bodies_, rb);
      return;
    }
    case Request::BodyDisable: {
      auto* rb = static_cast<Rigidbody2D*>(who);
      if (rb->isActiveAndEnabled()) return;
      if (rb->body_ != nullptr) rb->body_->SetEnabled(false);
      ListRemove(bodies_, rb);
      return;
    }
    case Request::BodySettings:
      ApplySettings(static_cast<Rigidbody2D*>(who));
      return;
    case Request::ColliderEnable: {
      auto* c = static_cast<Collider2D*>(who);
      if (!c->isActiveAndEnabled()) return;
      if (c->attached_ == nullptr && c->ownBody_ == nullptr) {
        Attach(c);
      } else {
        SetFilter(c);
      }
      return;
    }
    case Request::ColliderDisable: {
      auto* c = static_cast<Collider2D*>(who);
      if (c->isActiveAndEnabled()) return;
      SetFilter(c);
      c->touching_.clear();
      contactNotes_.changed = true;  // the others' lists lose it after the next step
      return;
    }
    case Request::ColliderRebuild: {
      auto* c = static_cast<Collider2D*>(who);
      if (c->attached_ == nullptr && c->ownBody_ == nullptr) return;
      BuildFixture(c);
      ApplyMass(c->attached_);
      return;
    }
  }
}

void PhysicsWorld::Forget(Rigidbody2D* rb) {
  rb->leaving_ = true;
  ListRemove(bodies_, rb);
  if (rb->body_ == nullptr) return;
  // Its colliders lose their fixtures with the body; they join the next body above, or get one
  // of their own, when the requests are served.
  std::vector<Collider2D*> colliders = std::move(rb->colliders_);
  rb->colliders_.clear();
  for (Collider2D* c : colliders) {
    if (c->fixture_ != nullptr) c->fixture_->GetUserData().pointer = 0;
    c->fixture_ = nullptr;
    c->attached_ = nullptr;
    ListRemove(childColliders_, c);
    pending_.emplace_back(Ref<Component>(c), Request::ColliderEnable);
  }
  rb->body_->GetUserData().pointer = 0;
  deadBodies_.push_back(rb->body_);
  rb->body_ = nullptr;
  if (!simulating_) Flush();
}

void PhysicsWorld::Forget(Collider2D* c) {
  if (c->inTouchList_) {
    std::erase(touched_, c);
    c->inTouchList_ = false;
  }
  c->touching_.clear();
  contactNotes_.changed = true;
  if (c->fixture_ != nullptr) {
    c->fixture_->GetUserData().pointer = 0;
    deadFixtures_.push_back(c->fixture_);
    c->fixture_ = nullptr;
  }
  if (c->attached_ != nullptr) {
    std::erase(c->attached_->colliders_, c);
    ListRemove(childColliders_, c);
    c->attached_ = nullptr;
  }
  if (c->ownBody_ != nullptr) {
    ListRemove(ownBodyColliders_, c);
    deadBodies_.push_back(c->ownBody_);
    c->ownBody_ = nullptr;
  }
  if (!simulating_) Flush();
}

// Between steps: the graveyard is emptied (fixtures before bodies, whose destroy would take
// them), then the queued requests are served.
void PhysicsWorld::Flush() {
  for (b2Fixture* f : deadFixtures_) {
    b2Body* body = f->GetBody();
    if (std::find(deadBodies_.begin(), deadBodies_.end(), body) != deadBodies_.end()) continue;
    body->DestroyFixture(f);
    ApplyMass(BodyOwner(body));
  }
  deadFixtures_.clear();
  for (b2Body* b : deadBodies_) world_->DestroyBody(b);
  deadBodies_.clear();
  // Served one by one from the front: a request may queue more (a body's colliders).
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    auto [who, request] = pending_[i];
    if (Component* c = who.Get()) Serve(c, request);
  }
  pending_.clear();
  if (compactPending_) {
    Compact(bodies_);
    Compact(ownBodyColliders_);
    Compact(childColliders_);
    compactPending_ = false;
  }
}

// --- bodies ---

b2Body* PhysicsWorld::EnsureBody(Rigidbody2D* rb) {
  if (rb->body_ != nullptr) return rb->body_;
  const Matrix4x4& m = rb->transform()->localToWorldMatrix();
  const Pose2 pose = PoseOf(m);
  b2BodyDef def;
  def.type = TypeOf(rb->settings_.bodyType);
  def.position = pose.position;
  def.angle = pose.angle;
  def.linearVelocity = b2Vec2(rb->velocity_.x, rb->velocity_.y);
  def.angularVelocity = rb->angularVelocity_;
  def.linearDamping = rb->settings_.drag;
  def.angularDamping = rb->settings_.angularDrag;
  def.gravityScale = rb->settings_.gravityScale;
  def.bullet = rb->settings_.bullet;
  def.enabled = false;  // in the world once the component is enabled
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  rb->syncedMatrix_ = m;
  rb->syncedScale_ = ScaleOf(m);
  rb->syncedPosition_ = Vector2(pose.position.x, pose.position.y);
  rb->syncedAngle_ = pose.angle;
  // Colliders already in the world below it whose nearest body it now is move onto it.
  std::vector<Collider2D*> below;
  CollidersBelow(rb->gameObject(), below);
  for (Collider2D* c : below) {
    if (c->attached_ == rb || (c->attached_ == nullptr && c->ownBody_ == nullptr)) continue;
    if (NearestBody(c) != rb) continue;
    Detach(c);
    Attach(c);
  }
  return rb->body_;
}

void PhysicsWorld::ApplySettings(Rigidbody2D* rb) {
  b2Body* body = rb->body_;
  if (body == nullptr) return;
  const b2BodyType type = TypeOf(rb->settings_.bodyType);
  if (body->GetType() != type) {
    body->SetType(type);
    rb->restoreVelocity_ = rb->followsTransform_ = false;
    if (type != b2_dynamicBody) {
      // A body taken out of the world's hands stays where it is until it is moved.
      body->SetLinearVelocity(b2Vec2_zero);
      body->SetAngularVelocity(0.0f);
    }
  }
  body->SetLinearDamping(rb->settings_.drag);
  body->SetAngularDamping(rb->settings_.angularDrag);
  body->SetGravityScale(rb->settings_.gravityScale);
  body->SetBullet(rb->settings_.bullet);
  ApplyMass(rb);
}

// Box2D derives a body's mass from its fixtures' densities; the body's own mass scales that,
// so the centre and the spread of the inertia stay the shapes'.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  if (rb == nullptr || rb->body_ == nullptr || rb->body_->GetType() != b2_dynamicBody) return;
  b2Body* body = rb->body_;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  if (md.mass > 0.0f) {
    md.I *= rb->settings_.mass / md.mass;
  }
  md.mass = rb->settings_.mass;
  body->SetMassData(&md);
}

// --- colliders ---

void PhysicsWorld::Attach(Collider2D* c) {
  if (Rigidbody2D* rb = NearestBody(c)) {
    EnsureBody(rb);
    if (c->attached_ == rb) return;  // claimed by the body as it was made
    c->attached_ = rb;
    rb->colliders_.push_back(c);
    if (c->gameObject() != rb->gameObject()) ListAdd(childColliders_, c);
    BuildFixture(c);
    ApplyMass(rb);
    return;
  }
  const Matrix4x4& m = c->transform()->localToWorldMatrix();
  const Pose2 pose = PoseOf(m);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = pose.position;
  def.angle = pose.angle;
  c->ownBody_ = world_->CreateBody(&def);
  ListAdd(ownBodyColliders_, c);
  BuildFixture(c);
}

void PhysicsWorld::Detach(Collider2D* c) {
  DropFixture(c);
  if (c->attached_ != nullptr) {
    std::erase(c->attached_->colliders_, c);
    ListRemove(childColliders_, c);
    ApplyMass(c->attached_);
    c->attached_ = nullptr;
  }
  if (c->ownBody_ != nullptr) {
    ListRemove(ownBodyColliders_, c);
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  }
}

void PhysicsWorld::DropFixture(Collider2D* c) {
  if (c->fixture_ == nullptr) return;
  c->fixture_->GetBody()->DestroyFixture(c->fixture_);
  c->fixture_ = nullptr;
}

// The fixture is (re)made from the collider's settings and where its transform is relative to
// its body's, at the world scale of now.
void PhysicsWorld::BuildFixture(Collider2D* c) {
  DropFixture(c);
  b2Body* body = c->attached_ != nullptr ? c->attached_->body_ : c->ownBody_;
  if (body == nullptr) return;
  const Matrix4x4& mc = c->transform()->localToWorldMatrix();
  const Matrix4x4& mb = c->attached_ != nullptr ? c->attached_->transform()->localToWorldMatrix() : mc;
  c->syncedMatrix_ = c->attached_ != nullptr ? glm::inverse(mb) * mc : mc;
  c->builtScale_ = ScaleOf(mc);
  ColliderShape2D shape;
  if (!c->BuildShape(InversePose(PoseOf(mb)) * mc, shape)) {
    // A shape scaled to nothing (an item growing from 0) waits quietly for its size; one that
    // has none of its own is a mistake of its settings.
    if (!c->BuildShape(Matrix4x4(1.0f), shape)) {
      Debug::Log("Collider2D on '" + c->name() + "' has no valid shape; it touches nothing", LogType::Warning);
    }
    return;
  }
  b2FixtureDef def;
  def.shape = &shape.shape();
  def.density = 1.0f;
  def.friction = c->settings_.friction;
  def.restitution = c->settings_.bounciness;
  def.isSensor = c->settings_.isTrigger;
  def.filter = c->isActiveAndEnabled() ? FilterOn() : FilterOff();
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->fixture_ = body->CreateFixture(&def);
}

void PhysicsWorld::SetFilter(Collider2D* c) {
  if (c->fixture_ == nullptr) return;
  c->fixture_->SetFilterData(c->isActiveAndEnabled() ? FilterOn() : FilterOff());
  // Box2D wakes what rested on a contact it drops, but a resting body whose collider comes back
  // on would not look for new contacts.
  c->fixture_->GetBody()->SetAwake(true);
}

// --- the step ---

void PhysicsWorld::Simulate(float dt) {
  if (!(dt > 0.0f) || simulating_) return;
  simulating_ = true;
  SyncBodiesIn(dt);
  world_->Step(dt, Physics2D::VelocityIterations, Physics2D::PositionIterations);
  SyncBodiesOut();
  RefreshTouching();
  simulating_ = false;
  Flush();
}

// Transforms moved by something else since the last sync reach their bodies: a dynamic or
// static body is put there, a kinematic one is given the velocity that takes it there over this
// step (as MovePosition does), and a changed world scale rebuilds the fixtures.
void PhysicsWorld::SyncBodiesIn(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    if (rb == nullptr) continue;
    b2Body* body = rb->body_;
    const Matrix4x4& m = rb->transform()->localToWorldMatrix();
    if (!SameBits(m, rb->syncedMatrix_)) {
      rb->syncedMatrix_ = m;
      const Vector2 scale = ScaleOf(m);
      if (!SameScale(scale, rb->syncedScale_)) {
        rb->syncedScale_ = scale;
        for (Collider2D* c : rb->colliders_) BuildFixture(c);
        ApplyMass(rb);
      }
      const Pose2 pose = PoseOf(m);
      if (body->GetType() == b2_kinematicBody) {
        rb->followsTransform_ = !rb->movePending_ && !rb->rotatePending_;
        if (!rb->movePending_) rb->moveTarget_ = Vector2(pose.position.x, pose.position.y);
        if (!rb->rotatePending_) rb->moveAngle_ = pose.angle;
        rb->movePending_ = rb->rotatePending_ = true;
      } else {
        body->SetTransform(pose.position, pose.angle);
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);  // a resting body put elsewhere falls
        rb->syncedPosition_ = Vector2(pose.position.x, pose.position.y);
        rb->syncedAngle_ = pose.angle;
      }
    }
    if (!rb->movePending_ && !rb->rotatePending_) continue;
    const b2Vec2 target = rb->movePending_ ? b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) : body->GetPosition();
    const float angle = rb->rotatePending_ ? rb->moveAngle_ : body->GetAngle();
    if (body->GetType() == b2_staticBody) {
      body->SetTransform(target, angle);
    } else {
      if (body->GetType() == b2_kinematicBody && !rb->restoreVelocity_) {
        rb->keptVelocity_ = Vector2(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
        rb->keptAngularVelocity_ = body->GetAngularVelocity();
        rb->restoreVelocity_ = true;
      }
      const float inv = 1.0f / dt;
      if (rb->movePending_) body->SetLinearVelocity(inv * (target - body->GetPosition()));
      if (rb->rotatePending_) body->SetAngularVelocity(inv * Wrapped(angle - body->GetAngle()));
      body->SetAwake(true);
    }
    rb->movePending_ = rb->rotatePending_ = false;
  }
  for (Collider2D* c : ownBodyColliders_) {
    if (c == nullptr) continue;
    const Matrix4x4& m = c->transform()->localToWorldMatrix();
    if (SameBits(m, c->syncedMatrix_)) continue;
    if (!SameScale(ScaleOf(m), c->builtScale_)) BuildFixture(c);
    c->syncedMatrix_ = m;
    const Pose2 pose = PoseOf(m);
    c->ownBody_->SetTransform(pose.position, pose.angle);
  }
  for (Collider2D* c : childColliders_) {
    if (c == nullptr || c->attached_ == nullptr) continue;
    const Matrix4x4 relative = glm::inverse(c->attached_->transform()->localToWorldMatrix()) *
                               c->transform()->localToWorldMatrix();
    if (!Near(relative, c->syncedMatrix_)) {
      BuildFixture(c);
      ApplyMass(c->attached_);
    }
  }
}

// Bodies the step moved carry their transforms with them; resting and static ones are skipped.
void PhysicsWorld::SyncBodiesOut() {
  ParentFrame frame;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    if (rb == nullptr) continue;
    b2Body* body = rb->body_;
    if (body->GetType() == b2_staticBody) continue;
    if (rb->restoreVelocity_) {
      body->SetLinearVelocity(b2Vec2(rb->keptVelocity_.x, rb->keptVelocity_.y));
      body->SetAngularVelocity(rb->keptAngularVelocity_);
      rb->restoreVelocity_ = false;
    }
    const b2Vec2& p = body->GetPosition();
    const float angle = body->GetAngle();
    if (rb->followsTransform_) {
      // The transform led: it is where the body went, or has moved on since (a parent written
      // back just now), and the next step follows it there.
      rb->followsTransform_ = false;
      rb->syncedPosition_ = Vector2(p.x, p.y);
      rb->syncedAngle_ = angle;
      continue;
    }
    const bool moved = p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y;
    const bool turned = angle != rb->syncedAngle_;
    if (!moved && !turned) continue;
    Transform* t = rb->transform();
    WriteTransform(t, body->GetTransform(), moved, turned, frame);
    rb->syncedPosition_ = Vector2(p.x, p.y);
    rb->syncedAngle_ = angle;
    rb->syncedMatrix_ = t->localToWorldMatrix();
  }
}

// The touching lists are the contacts Box2D found touching in this step (from the poses at its
// start, as its narrow phase runs before the solver), between colliders that are switched on.
void PhysicsWorld::RefreshTouching() {
  if (!contactNotes_.changed) return;
  contactNotes_.changed = false;
  for (Collider2D* c : touched_) {
    c->touching_.clear();
    c->inTouchList_ = false;
  }
  touched_.clear();
  for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    Collider2D* a = FixtureOwner(contact->GetFixtureA());
    Collider2D* b = FixtureOwner(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      self->touching_.emplace_back(other);
      if (!self->inTouchList_) {
        self->inTouchList_ = true;
        touched_.push_back(self);
      }
    }
  }
}

}  // namespace Engine
