/*
 * Builds the claw's press and close clips in code, remembers the fingers' starting poses and
 * passes animated poses on to the physics bodies. Awake does the first two, so RestoreFingerPoses
 * has nothing to restore before it has run.
 */
#include "Game/Puzzle/Claw.h"

#include <string>

#include "Animation/FrameAnimator.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Physics/Rigidbody2D.h"

namespace {

// The path of `node` below `root` as a clip names it; empty when it is not below it.
std::string PathBelow(const Engine::Transform* root, const Engine::Transform* node) {
  std::string path;
  for (const Engine::Transform* t = node; t != nullptr && t != root; t = t->parent()) {
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    // The top of the hierarchy was reached without meeting root, so the partial path is dropped.
    if (t->parent() == nullptr) return {};
  }
  return path;
}

}  // namespace

void Claw::Awake() {
  BuildClips();
  fingerPoses_.clear();
  for (const auto& ref : fingers) {
    if (Engine::Rigidbody2D* body = ref.Get()) {
      Engine::Transform* t = body->transform();
      // Poses are kept in local space, so restoring them is right wherever the claw has moved.
      fingerPoses_.push_back({Engine::Ref<Engine::Transform>(t), t->localPosition(), t->localRotation()});
    }
  }
}

void Claw::RestoreFingerPoses() const {
  for (const FingerPose& pose : fingerPoses_) {
    if (Engine::Transform* t = pose.finger.Get()) {
      t->SetLocalPosition(pose.localPosition);
      t->SetLocalRotation(pose.localRotation);
    }
  }
}

void Claw::BuildClips() {
  Engine::FrameAnimator* animator = anim.Get();
  if (animator == nullptr) return;
  Engine::FrameClip press{.name = PressClip, .length = pressSeconds, .curves = {}, .sprites = {}};
  Engine::FrameClip close{.name = CloseClip, .length = closeSeconds, .curves = {}, .sprites = {}};
  for (const auto& ref : fingerHinges) {
    const Engine::Transform* hinge = ref.Get();
    if (hinge == nullptr) continue;
    const std::string path = PathBelow(animator->transform(), hinge);
    // An empty path means either the animator's own node, which is a valid target, or a node
    // outside it, which is skipped.
    if (path.empty() && hinge != animator->transform()) continue;
    const Engine::Vector3 rest = hinge->localEulerAngles();
    // Outward is clockwise for a left hinge, so its tip swings away from the centre.
    const float outward = hinge->localPosition().x < 0.0f ? -openAngle : openAngle;
    const Engine::Vector3 open{rest.x, rest.y, rest.z + outward};
    // The close clip starts at the angle where the press clip ends, so playing them in turn has no
    // jump.
    press.curves.push_back({path, Engine::FrameProperty::LocalRotation, {{0.0f, rest}, {pressSeconds, open}}});
    close.curves.push_back({path, Engine::FrameProperty::LocalRotation, {{0.0f, open}, {closeSeconds, rest}}});
  }
  animator->AddClip(std::move(press));
  animator->AddClip(std::move(close));
}

void Claw::SyncFingerBodies() const {
  for (const auto& ref : fingers) {
    Engine::Rigidbody2D* body = ref.Get();
    if (body == nullptr) continue;
    const Engine::Transform* t = body->transform();
    // Bodies are moved in world space, while the clips turn the hinges locally, so the world
    // position and angle are read here.
    const Engine::Vector3 p = t->position();
    body->MovePosition({p.x, p.y});
    body->MoveRotation(t->eulerAngles().z);
  }
}
