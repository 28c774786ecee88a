/*
 * Plays named clips that move, turn and scale child transforms and swap their sprites. Starting a
 * clip resolves its paths to targets once, in Bind, and Sample then writes the values for a given
 * time through those targets, so Bind has to run for a clip before Sample does. Enabled animators
 * sit in a shared tick list that the Animation phase walks once per frame, advancing each by the
 * frame's delta times its speed. A clip that does not loop ends on its last frame and then reports
 * completion.
 */
#include "Animation/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "Animation/TickList.h"

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Runtime/Log.h"
#include "Runtime/Time.h"
#include "UI/Image.h"

namespace Engine {

namespace {

TickList<FrameAnimator>& Ticking() {
  static TickList<FrameAnimator> animators;
  return animators;
}

}  // namespace

// Copies the clips and speed but no playback: `playing_` points into the other object's own clip
// list, and the bound targets belong to its hierarchy.
FrameAnimator::FrameAnimator(const FrameAnimator& other) : Script(other), clips_(other.clips_), speed_(other.speed_) {}

FrameAnimator::~FrameAnimator() = default;

void FrameAnimator::AddClip(FrameClip clip) {
  // The playing clip is found again by name after the list changes.
  const std::string playing = playing_ != nullptr ? clipName_ : std::string();
  // A clip with a name already in the list replaces the old one, so names stay unique.
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const FrameClip& c) { return c.name == clip.name; });
  if (it != clips_.end()) {
    *it = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
  if (!playing.empty()) {
    playing_ = FindClip(playing);
    // The lookup cannot fail, as clips are only added or replaced here. Targets are bound again
    // because a replacement may have different tracks; `time_` is kept, so playback goes on from
    // where it was.
    Bind(*playing_);
  }
}

const FrameClip* FrameAnimator::FindClip(const std::string& name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const FrameClip& c) { return c.name == name; });
  return it != clips_.end() ? &*it : nullptr;
}

// An unknown name leaves the current clip playing but still runs `onComplete`, so a caller waiting
// on it is not stuck. A successful call drops the previous clip's callback without running it.
bool FrameAnimator::Play(const std::string& name, bool loop, std::function<void()> onComplete) {
  const FrameClip* clip = FindClip(name);
  if (clip == nullptr) {
    if (onComplete) Guarded("frame animation completion", onComplete);
    return false;
  }
  playing_ = clip;
  clipName_ = name;
  loop_ = loop;
  time_ = 0.0f;
  onComplete_ = std::move(onComplete);
  Bind(*clip);
  // Shows the first frame at once instead of waiting for the next tick.
  Sample(*clip, 0.0f);
  return true;
}

bool FrameAnimator::PlayAt(const std::string& name, float normalizedTime, bool loop) {
  const FrameClip* clip = FindClip(name);
  if (clip == nullptr) return false;
  float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  // Looping wraps and a single play clamps: 1.25 becomes 0.25 or 1, and -0.25 becomes 0.75 or 0. A
  // looped 1.0 is therefore the start of the clip.
  t = loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
  playing_ = clip;
  clipName_ = name;
  loop_ = loop;
  time_ = t * clip->duration();
  onComplete_ = {};
  Bind(*clip);
  Sample(*clip, time_);
  return true;
}

float FrameAnimator::normalizedTime() const {
  // Looked up by name and not through `playing_`, so a clip that has finished still reads 1 and a
  // stopped one reads where it stopped.
  const FrameClip* clip = FindClip(clipName_);
  const float d = clip != nullptr ? clip->duration() : 0.0f;
  return d > 0.0f ? time_ / d : 0.0f;
}

void FrameAnimator::Stop() {
  playing_ = nullptr;
  onComplete_ = {};
}

// Fills the target lists in the same order as the clip's curves and sprite tracks, because Sample
// pairs them by index. A path that is not found still takes a null slot to keep the indices
// aligned.
void FrameAnimator::Bind(const FrameClip& clip) {
  Transform* root = transform();
  auto target = [root](const std::string& path) { return path.empty() ? root : root->Find(path); };
  curveTargets_.clear();
  for (const FrameCurve& curve : clip.curves) curveTargets_.emplace_back(target(curve.path));
  spriteTargets_.clear();
  for (const SpriteTrack& track : clip.sprites) {
    Transform* t = target(track.path);
    spriteTargets_.emplace_back(t != nullptr ? t->GetComponent<Image>() : nullptr);
  }
}

void FrameAnimator::Sample(const FrameClip& clip, float time) const {
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const FrameCurve& curve = clip.curves[i];
    Transform* t = curveTargets_[i].Get();
    if (t == nullptr || curve.keys.empty()) continue;
    const Vector3 v = curve.Sample(time);
    switch (curve.property) {
      case FrameProperty::LocalPosition:
        t->SetLocalPosition(v);
        break;
      case FrameProperty::LocalRotation: {
        // Only z comes from the curve; the x and y angles are read back and kept.
        Vector3 e = t->localEulerAngles();
        e.z = v.z;
        t->SetLocalEulerAngles(e);
        break;
      }
      case FrameProperty::LocalScale:
        t->SetLocalScale(v);
        break;
    }
  }
  for (std::size_t i = 0; i < clip.sprites.size(); ++i) {
    const SpriteTrack& track = clip.sprites[i];
    Image* image = spriteTargets_[i].Get();
    if (image != nullptr && !track.keys.empty()) image->SetSprite(track.Sample(time));
  }
}

void FrameAnimator::Tick(float deltaSeconds) {
  if (playing_ == nullptr) return;
  const FrameClip& clip = *playing_;
  const float duration = clip.duration();
  time_ += deltaSeconds * speed_;
  if (loop_) {
    // Carries the overshoot into the next round: with a duration of 0.5, a time of 0.58 becomes
    // 0.08. The guard avoids a division by zero, which would make the time NaN.
    if (duration > 0.0f) time_ = std::fmod(time_, duration);
    Sample(clip, time_);
    return;
  }
  if (time_ < duration) {
    Sample(clip, time_);
    return;
  }
  // Lands exactly on the end, so a long frame still shows the last keys. A clip of zero length
  // gets here on its first tick.
  time_ = duration;
  Sample(clip, duration);
  playing_ = nullptr;
  // Last: the callback may play again or destroy this object.
  std::function<void()> done = std::move(onComplete_);
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  onComplete_ = {};
  if (done) Guarded("frame animation completion", done);
}

void FrameAnimator::OnEnable() {
  // The static makes the first animator enabled register the hooks, once per process; a second
  // registration would tick every animator twice a frame.
  static const bool hooked = [] {
    Application::Phase(FramePhase::Animation).Add(&FrameAnimator::TickAll);
    Application::ShutdownPhase().Add([] { Ticking().Clear(); });
    return true;
  }();
  (void)hooked;
  Ticking().Join(this, tickSerial_);
}

void FrameAnimator::OnDisable() { Ticking().Leave(tickSerial_); }

void FrameAnimator::TickAll() {
  const float delta = Time::deltaTime();
  Ticking().ForEach([delta](FrameAnimator* a) {
    // Checked at the moment of the tick, since a completion callback run earlier in the same pass
    // may have disabled or destroyed this animator.
    if (a->isActiveAndEnabled() && !a->IsDestroyPending()) a->Tick(delta);
  });
}

}  // namespace Engine
