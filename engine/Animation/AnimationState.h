#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Animation/SkeletonData.h"
#include "Animation/SkeletonPose.h"
#include "Animation/TrackEntry.h"
#include "Runtime/Event.h"

namespace Engine {

// Plays one skeleton's animations on track 0: set an animation by name, looped or once; Update
// moves it by a delta times the time scale (not at all while frozen) and fires its events and
// completions in time order; Apply puts the pose at the current time. An animation the
// skeleton lacks (or no skeleton at all) is refused: its completion callback runs at once and
// the track keeps what it had. A copy takes the time scale and freeze flag only: no track and
// no listeners. Main thread only.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  AnimationState(const AnimationState& other);
  AnimationState& operator=(const AnimationState&) = delete;

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }
  // Another skeleton: the track is cleared; the time scale, freeze flag and listeners stay.
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool HasAnimation(const std::string& name) const;

  // The new entry, or null when refused (after `onComplete` ran). `onComplete` is added to the
  // entry's completion callbacks.
  std::shared_ptr<TrackEntry> SetAnimation(const std::string& name, bool loop, std::function<void()> onComplete = {});
  const std::shared_ptr<TrackEntry>& current() const { return current_; }
  void ClearTrack() { current_.reset(); }

  float timeScale() const { return timeScale_; }
  // Negative scales are taken as 0.
  void SetTimeScale(float scale);
  bool frozen() const { return frozen_; }
  void SetFrozen(bool frozen) { frozen_ = frozen; }

  void Update(float deltaSeconds);
  // Setup pose, the current entry at its time, world transforms.
  void Apply(SkeletonPose& pose) const;

  // Raised for every entry's events and completions, after the entry's own callbacks.
  Event<const TrackEntry&, const EventData&>& EventFired() { return eventFired_; }
  Event<const TrackEntry&>& Completed() { return completed_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<TrackEntry> current_;
  float timeScale_ = 1.0f;
  bool frozen_ = false;
  Event<const TrackEntry&, const EventData&> eventFired_;
  Event<const TrackEntry&> completed_;
};

}  // namespace Engine
