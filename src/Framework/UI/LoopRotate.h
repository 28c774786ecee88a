#pragma once
// Turns its object from one set of local Euler angles (degrees) to another over and over while
// enabled, jumping back to the start after each leg (see LoopingTween). The three angles are
// tweened themselves, each on its own, and the rotation is set from them on every step, so an
// end 360 degrees from the start is a full turn (a rotation tween would see no turn at all).
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Framework/UI/LoopingTween.h"
#include "Math/Vector.h"

class LoopRotate : public Engine::Script<LoopRotate, LoopingTween> {
 public:
  LoopRotate() = default;
  LoopRotate(const LoopRotate&) = default;

  Engine::Vector3 startValue{0.0f};
  Engine::Vector3 endValue{0.0f};

  // The tweened angles, in degrees, not wrapped.
  Engine::Vector3 angles() const { return angles_; }

 protected:
  void Awake() override;
  void ResetTarget() override;
  Engine::Tween MakeLeg() override;
  Engine::LoopType loopType() const override { return Engine::LoopType::Restart; }

 private:
  void Apply(const Engine::Vector3& angles);

  Engine::Ref<Engine::Transform> target_;
  Engine::Vector3 angles_{0.0f};
};
