#include "Animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Log.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

// What one update passes, in time order: an event, or a completion (no event).
struct Step {
  const EventData* event;
};

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::AnimationState(const AnimationState& other)
    : data_(other.data_), timeScale_(other.timeScale_), frozen_(other.frozen_) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  current_.reset();
}

bool AnimationState::HasAnimation(const std::string& name) const { return data_ && data_->FindAnimation(name); }

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(const std::string& name, bool loop,
                                                         std::function<void()> onComplete) {
  const AnimationData* animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation) {
    Debug::Log("Animation '" + name + "' is not in the skeleton", LogType::Warning);
    if (onComplete) Guarded("animation completion", onComplete);
    return nullptr;
  }
  current_ = std::make_shared<TrackEntry>(data_, *animation, loop);
  if (onComplete) current_->OnComplete(std::move(onComplete));
  return current_;
}

void AnimationState::SetTimeScale(float scale) { timeScale_ = std::max(scale, 0.0f); }

void AnimationState::Update(float deltaSeconds) {
  if (!current_ || frozen_) return;
  std::shared_ptr<TrackEntry> entry = current_;  // kept alive while its callbacks run
  const double delta = std::max(0.0, static_cast<double>(deltaSeconds) * timeScale_);
  if (entry->started_ && delta <= 0) return;
  const double duration = entry->animation().duration;
  // The window this update covers: (from, to], and time 0 too on the first update. Both ends
  // are shifted by the clock's tolerance, so frame times that sum just short of a key's time
  // still reach it, and windows of consecutive updates neither overlap nor leave gaps.
  const double from = (entry->started_ ? entry->trackTime_ : -1.0) + Time::Epsilon;
  const double to = entry->trackTime_ + delta + Time::Epsilon;
  entry->started_ = true;
  entry->trackTime_ += delta;

  std::vector<Step> steps;
  auto passEvents = [&](double base, double lo, double hi) {
    for (const EventData& e : entry->animation().events) {
      const double at = base + e.time;
      if (at > lo && at <= hi) steps.push_back({&e});
    }
  };
  if (!entry->loop_ || duration <= 0) {
    if (!entry->completed_) {
      passEvents(0, from, std::min(to, std::max(duration, 0.0)));
      if (to >= duration) {
        entry->completed_ = true;
        steps.push_back({nullptr});
      }
    }
  } else {
    for (double k = std::floor(std::max(from, 0.0) / duration); k * duration <= to; ++k) {
      const double base = k * duration;
      passEvents(base, from, std::min(to, base + duration));
      if (base + duration > from && base + duration <= to) steps.push_back({nullptr});
    }
  }

  for (const Step& step : steps) {
    if (current_ != entry) return;  // a callback replaced it: the rest is not heard
    if (step.event) {
      auto callbacks = entry->onEvent_;
      for (auto& cb : callbacks) Guarded("animation event", [&] { cb(*step.event); });
      eventFired_.Raise(*entry, *step.event);
    } else {
      auto callbacks = entry->onComplete_;
      for (auto& cb : callbacks) Guarded("animation completion", cb);
      completed_.Raise(*entry);
    }
  }
}

void AnimationState::Apply(SkeletonPose& pose) const {
  pose.SetToSetupPose();
  if (current_) pose.Apply(current_->animation(), current_->animationTime());
  pose.UpdateWorldTransforms();
}

}  // namespace Engine
