#pragma once
// The claw of the claw board: a kinematic body the board moves by position (the drop, the rise,
// the aim), its trigger areas, its animated fingers and the hold hint and power bar shown while
// the player charges. The fingers are kinematic bodies of their own under the claw; their
// hinges are turned by the claw's frame animator (press opens them, close shuts them), and the
// board moves each finger's body to its animated pose before every physics step, so a closing
// claw pushes the items it closes on.
//
// The press and close clips are made in Awake from the hinges and the angles set with the
// claw; the rest pose of the hinges is the closed one.
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Math/Vector.h"

namespace Engine {
class Collider2D;
class FrameAnimator;
class Image;
class Rigidbody2D;
class RectTransform;
class Transform;
}  // namespace Engine

class Claw : public Engine::Script<Claw> {
 public:
  // The clip names of the claw's animator.
  static constexpr const char* PressClip = "claw_press";
  static constexpr const char* CloseClip = "claw_close";

  Engine::Ref<Engine::Rigidbody2D> rb;
  Engine::Ref<Engine::FrameAnimator> anim;
  // Two trigger areas kept with the claw that no rule of the board reads.
  Engine::Ref<Engine::Collider2D> stopTrigger;
  Engine::Ref<Engine::Collider2D> fetchTrigger;
  // Touching a wall or the floor ends the drop.
  Engine::Ref<Engine::Collider2D> wallTrigger;
  // What touches it when the claw has closed is caught.
  Engine::Ref<Engine::Collider2D> clawTrigger;
  Engine::Ref<Engine::Image> hintImg;
  Engine::Ref<Engine::RectTransform> powerBar;
  Engine::Ref<Engine::Image> powerBarImg;

  // The finger hinges the clips turn (a hinge left of the claw's centre closes by turning
  // counter-clockwise, one right of it clockwise) and the finger bodies that follow them.
  std::vector<Engine::Ref<Engine::Transform>> fingerHinges;
  std::vector<Engine::Ref<Engine::Rigidbody2D>> fingers;
  // Degrees each hinge turns outward from rest when the claw opens.
  float openAngle = 30.0f;
  // Seconds of the press (opening) and close clips.
  float pressSeconds = 0.25f;
  float closeSeconds = 0.6f;

  // Moves every finger body to its transform's world pose over the next physics step.
  void SyncFingerBodies() const;
  // Puts each finger back where it sits on its hinge: a step writes a finger body's pose into
  // its transform after the claw above it has moved, which would leave the finger behind.
  void RestoreFingerPoses() const;

 protected:
  void Awake() override;

 private:
  struct FingerPose {
    Engine::Ref<Engine::Transform> finger;
    Engine::Vector3 localPosition{0.0f};
    Engine::Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void BuildClips();

  std::vector<FingerPose> fingerPoses_;
};
