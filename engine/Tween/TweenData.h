#pragma once
#include <cstdint>
#include <functional>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Tween/Ease.h"
#include "Tween/Tween.h"

namespace Engine {

// The state of one tween, owned by Tweens. Internal to the tween engine.
struct TweenData {
  std::uint64_t id = 0;
  float from = 0.0f;
  float to = 1.0f;
  float duration = 0.0f;
  float delayLeft = 0.0f;
  float position = 0.0f;  // within the current loop
  int loops = 1;          // -1 endless
  int completedLoops = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float speed = 1.0f;
  bool unscaled = false;
  bool snapping = false;
  bool paused = false;
  bool dead = false;
  int createdFrame = 0;
  bool linked = false;
  Ref<GameObject> link;
  std::function<void(float)> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  float ValueAt(float t, bool backwards) const;
};

TweenData* FindTween(std::uint64_t id);

}  // namespace Engine
