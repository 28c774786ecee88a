#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Tween/Ease.h"
#include "Tween/EaseCurve.h"
#include "Tween/Tween.h"

namespace Engine {

// The state of one tween or sequence, owned by Tweens. Internal to the tween engine.
//
// A tween is positioned by its `time`: the time since it started, delay included. Everything
// else (the loop it is in, its value, which callbacks are due) follows from that, so the same
// code moves a tween forwards on its own and forwards or backwards inside a sequence.
struct TweenData {
  struct Callback {
    float at = 0.0f;
    std::function<void()> call;
  };
  struct Child {
    std::uint64_t id = 0;
    float start = 0.0f;
  };

  std::uint64_t id = 0;
  float from = 0.0f;
  float to = 1.0f;
  float duration = 0.0f;  // one loop
  float delay = 0.0f;
  float time = 0.0f;      // since it started, delay included
  float lastActive = -1.0f;  // time past the delay at the last positioning; < 0 before the start
  int loops = 1;             // -1 endless
  int completedLoops = 0;
  bool completeFired = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::shared_ptr<const EaseCurve> curve;  // used instead of `ease` when set
  float timeScale = 1.0f;
  bool unscaled = false;
  bool snapping = false;
  bool paused = false;
  bool dead = false;
  int createdFrame = 0;
  bool linked = false;
  Ref<GameObject> link;
  std::uint64_t parent = 0;  // the sequence that drives it, or 0
  std::function<void(float)> onUpdate;
  std::function<void()> onStepComplete;
  std::vector<std::function<void()>> onComplete;
  std::function<void()> onKill;

  // A sequence: its children by start time, its callbacks; its duration is where the last ends.
  bool sequence = false;
  std::vector<Child> children;
  std::vector<Callback> callbacks;
  float sequenceTime = -1.0f;  // its own position at the last positioning; < 0 before the start
  float lastStart = 0.0f;      // where the last appended tween starts, for Join

  float ValueAt(float progress, bool backwards) const;
  // The length of one full run: delay and every loop; endless counts one loop.
  float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

TweenData* FindTween(std::uint64_t id);
// Links the tween to the object (null: to none), keeping the tween engine's index by object.
void LinkTween(TweenData* t, GameObject* target);

}  // namespace Engine
