#pragma once
#include <functional>

#include "Tween/Tween.h"

namespace Engine {

// A tween made of tweens, intervals and callbacks on one timeline (Tweens::MakeSequence). Append
// puts a tween after everything so far, Join starts it with the last appended one, Insert at a
// time of its own; intervals add waiting time; callbacks run when the timeline passes their
// time. The tweens added belong to the sequence from then on: it moves them (their delays,
// loops and eases still apply), and they go with it. Build a sequence in the frame it was made;
// one added later (from a callback while it plays, a child's completion too) plays from where
// it was placed, and a sequence so grown plays on to its new end. Its loops, delay, time
// scale and callbacks are those of any tween.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class Tweens;
  explicit Sequence(std::uint64_t id) : Tween(id) {}
  Sequence& Place(float at, Tween tween, bool isAppend);
};

}  // namespace Engine
