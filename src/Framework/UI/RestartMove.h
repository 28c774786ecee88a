#pragma once
// Moves its object from one local position to another over and over while enabled, jumping back
// to the start after each leg (see LoopingTween).
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Framework/UI/LoopingTween.h"
#include "Math/Vector.h"

class RestartMove : public Engine::Script<RestartMove, LoopingTween> {
 public:
  RestartMove() = default;
  RestartMove(const RestartMove&) = default;

  Engine::Vector3 startValue{0.0f};
  Engine::Vector3 endValue{0.0f};

 protected:
  void Awake() override;
  void ResetTarget() override;
  Engine::Tween MakeLeg() override;
  Engine::LoopType loopType() const override { return Engine::LoopType::Restart; }

 private:
  Engine::Ref<Engine::Transform> target_;
};
