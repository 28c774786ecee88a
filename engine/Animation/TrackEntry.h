#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Animation/SkeletonData.h"

namespace Engine {

// One animation playing on a track of an AnimationState, looped or once. Its completion
// callbacks run each time it reaches its end: once for an unlooped entry, at the end of every
// loop for a looped one (an animation of no length completes once either way); its event
// callbacks run as the track time passes each event. Adding a callback appends. Callbacks run
// in AnimationState::Update, guarded; none runs once the entry is replaced. Held by shared
// pointer; valid (but inert) after it is replaced.
class TrackEntry {
 public:
  TrackEntry(std::shared_ptr<const SkeletonData> data, const AnimationData& animation, bool loop)
      : data_(std::move(data)), animation_(&animation), loop_(loop) {}

  const AnimationData& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  bool loop() const { return loop_; }
  // Seconds played, not wrapped by loops.
  double trackTime() const { return trackTime_; }
  // Seconds into the animation: wrapped for a looped entry, held at the end for one played once.
  float animationTime() const;
  // An unlooped entry that has reached its end.
  bool IsComplete() const { return !loop_ && completed_; }

  void OnComplete(std::function<void()> callback) { onComplete_.push_back(std::move(callback)); }
  void OnEvent(std::function<void(const EventData&)> callback) { onEvent_.push_back(std::move(callback)); }

 private:
  friend class AnimationState;
  std::shared_ptr<const SkeletonData> data_;  // keeps the animation alive
  const AnimationData* animation_;
  bool loop_;
  double trackTime_ = 0;
  bool started_ = false;
  bool completed_ = false;
  std::vector<std::function<void()>> onComplete_;
  std::vector<std::function<void(const EventData&)>> onEvent_;
};

}  // namespace Engine
