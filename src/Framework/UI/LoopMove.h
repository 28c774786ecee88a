#pragma once
// Moves its object back and forth between two local positions while enabled (see LoopingTween).
#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Framework/UI/LoopingTween.h"
#include "Math/Vector.h"

class LoopMove : public Engine::Script<LoopMove, LoopingTween> {
 public:
  LoopMove() = default;
  LoopMove(const LoopMove&) = default;

  Engine::Vector3 startValue{0.0f};
  Engine::Vector3 endValue{0.0f};

 protected:
  void Awake() override;
  void ResetTarget() override;
  Engine::Tween MakeLeg() override;
  Engine::LoopType loopType() const override { return Engine::LoopType::Yoyo; }

 private:
  Engine::Ref<Engine::Transform> target_;
};
