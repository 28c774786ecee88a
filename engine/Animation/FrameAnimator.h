#pragma once
// Plays named FrameClips on an object's subtree: one clip at a time, looped or once, at a
// speed (0 pauses; below 0 counts as 0). While enabled on an active object it ticks in the
// frame's animation phase by the scaled frame time times its speed, then sets the animated
// properties. Play samples the clip's start at once. A clip played once holds its last frame
// and then calls its completion (after the pose is set; the callback may play another clip or
// destroy the object; it runs guarded, so one that throws is logged and the other animators
// still tick); a looped clip never completes. Play of an unknown clip stops nothing
// and calls its completion at once; playing another clip drops the previous one's completion
// uncalled. The objects a clip drives (each curve's transform, each sprite track's Image) are
// found when it is played (and when AddClip replaces it while playing): one made later is not
// driven before the next Play, one destroyed is skipped. A clone copies the clips and the
// speed, not what is playing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Animation/FrameClip.h"
#include "Core/Ref.h"
#include "Core/Script.h"

namespace Engine {

class Image;
class Transform;

class FrameAnimator : public Script<FrameAnimator> {
 public:
  FrameAnimator() = default;
  FrameAnimator(const FrameAnimator& other);
  ~FrameAnimator() override;

  // Adds a clip, replacing one of the same name.
  void AddClip(FrameClip clip);

  bool Play(const std::string& name, bool loop, std::function<void()> onComplete = {});
  // Plays the clip from `normalizedTime` (0 its start, 1 its end; looped it wraps, else it is
  // clamped), sampling that pose at once, with no completion. With speed 0 it holds that pose:
  // a card posed by its place in a carousel. False (nothing changed) for an unknown clip.
  bool PlayAt(const std::string& name, float normalizedTime, bool loop = false);
  // Stops where it is, dropping the completion uncalled.
  void Stop();

  bool isPlaying() const { return playing_ != nullptr; }
  // The clip playing, or last played; empty before any.
  const std::string& clipName() const { return clipName_; }
  float time() const { return time_; }
  // time() as a share of the clip's duration; 0 before any clip or for a clip of no length.
  float normalizedTime() const;
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const FrameClip* FindClip(const std::string& name) const;
  // Finds the targets of `clip`, the one about to be sampled.
  void Bind(const FrameClip& clip);
  void Sample(const FrameClip& clip, float time) const;
  void Tick(float deltaSeconds);
  static void TickAll();

  std::vector<FrameClip> clips_;
  float speed_ = 1.0f;
  const FrameClip* playing_ = nullptr;
  std::string clipName_;
  bool loop_ = false;
  float time_ = 0.0f;
  std::function<void()> onComplete_;
  std::vector<Ref<Transform>> curveTargets_;  // by curve of the playing clip; null: none
  std::vector<Ref<Image>> spriteTargets_;     // by sprite track of the playing clip
  std::uint32_t tickSerial_ = 0;  // its entry in the animation phase's list
};

}  // namespace Engine
