#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animation/AnimationState.h"
#include "Animation/SkeletonPose.h"
#include "Core/Script.h"

namespace Engine {

// A skeleton on a game object: its data, an AnimationState for track 0 and the pose it gives.
// While enabled on an active object it ticks in the frame's animation phase (after tweens,
// before LateUpdate) by the scaled frame time times its own time scale (nothing while frozen),
// then poses the skeleton. On wake it plays its starting animation, if one is set and nothing
// was set on its track before (by a sibling's Awake, say). A clone
// shares the data and copies the settings, the time scale, the freeze flag, the alpha and the skin, not
// the track or its callbacks (it plays its starting animation itself). Drawing is the view
// layer's: it asks SlotQuads() for the sprites, in draw order, with the alpha applied.
struct SkeletonAnimationSettings {
  std::string startingAnimation = {};  // none when empty
  bool startingLoop = true;
  std::string initialSkin = {};        // the default skin when empty or unknown
  float timeScale = 1.0f;
};

class SkeletonAnimation : public Script<SkeletonAnimation> {
 public:
  using Settings = SkeletonAnimationSettings;

  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr, Settings settings = {});
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  const std::shared_ptr<const SkeletonData>& skeletonData() const { return state_.data(); }
  // New data re-initialises the view (see Initialize).
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Back to the setup pose in the initial skin, with an empty track (its callbacks dropped),
  // then the starting animation if any; the time scale and freeze flag stay.
  void Initialize();

  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }
  const SkeletonPose& pose() const { return pose_; }
  bool HasAnimation(const std::string& name) const { return state_.HasAnimation(name); }
  // Track 0; see AnimationState::SetAnimation (a refused name calls `onComplete` at once).
  std::shared_ptr<TrackEntry> SetAnimation(const std::string& name, bool loop, std::function<void()> onComplete = {});

  float timeScale() const { return state_.timeScale(); }
  void SetTimeScale(float scale) { state_.SetTimeScale(scale); }
  bool freeze() const { return state_.frozen(); }
  void SetFreeze(bool freeze) { state_.SetFrozen(freeze); }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // Shows that skin now and makes it the initial one (kept by Initialize and by clones); false,
  // with nothing changed, for a skin the skeleton lacks.
  bool SetSkin(const std::string& name);

  // The sprites to draw, in slot order, each colour times the view's alpha.
  std::vector<SlotQuad> SlotQuads() const;
  // Goes up whenever what SlotQuads gives may change: the time moved, an animation, skin or
  // alpha was set, the view was initialised. A drawer rebuilds only on a new version.
  std::uint64_t poseVersion() const { return poseVersion_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayStartingAnimation();
  // Poses the skeleton at the track's entry and time, and notes that it did.
  void ApplyPose();
  void Tick(float deltaSeconds);
  static void TickAll();

  Settings settings_;
  AnimationState state_;
  SkeletonPose pose_;
  float alpha_ = 1.0f;
  std::uint32_t tickSerial_ = 0;  // its entry in the animation phase's list
  std::weak_ptr<TrackEntry> shownEntry_;  // what the pose shows
  float shownTime_ = 0.0f;
  std::uint64_t poseVersion_ = 1;
};

}  // namespace Engine
