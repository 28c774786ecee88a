/*
 * Ties an animation track to a skeleton pose and ticks enabled views from one shared list. TickAll
 * hands the frame's delta to each active view, whose Tick advances the track and re-poses only
 * when the entry or its time differs from what was last applied. ApplyPose records that entry and
 * time and raises the version, which drawers compare before rebuilding from SlotQuads.
 */
#include "Animation/SkeletonAnimation.h"

#include <algorithm>

#include "Animation/TickList.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

TickList<SkeletonAnimation>& Ticking() {
  static TickList<SkeletonAnimation> views;
  return views;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, Settings settings)
    : settings_(std::move(settings)), state_(data), pose_(data) {
  state_.SetTimeScale(settings_.timeScale);
  if (!settings_.initialSkin.empty()) pose_.SetSkin(settings_.initialSkin);
}

// The pose is built afresh from the shared data and only the skin is reapplied, so the other
// view's current pose is not carried over. tickSerial_ and the shown entry keep their defaults:
// the clone joins the list on its own.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Script<SkeletonAnimation>(other),
      settings_(other.settings_),
      state_(other.state_),
      pose_(other.state_.data()),
      alpha_(other.alpha_) {
  if (!settings_.initialSkin.empty()) pose_.SetSkin(settings_.initialSkin);
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  state_.SetData(std::move(data));
  Initialize();
}

void SkeletonAnimation::Initialize() {
  state_.ClearTrack();
  pose_ = SkeletonPose(state_.data());
  if (!settings_.initialSkin.empty()) pose_.SetSkin(settings_.initialSkin);
  PlayStartingAnimation();
}

void SkeletonAnimation::Awake() {
  if (!state_.current()) PlayStartingAnimation();
}

void SkeletonAnimation::PlayStartingAnimation() {
  // An unknown name leaves the track as it is. The pose is applied either way, so a view with no
  // starting animation still gets a pose and a new version.
  if (!settings_.startingAnimation.empty() && state_.HasAnimation(settings_.startingAnimation)) {
    state_.SetAnimation(settings_.startingAnimation, settings_.startingLoop);
  }
  ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
  state_.Apply(pose_);
  // Held weakly, so this record does not keep a finished entry alive.
  shownEntry_ = state_.current();
  shownTime_ = state_.current() ? state_.current()->animationTime() : 0.0f;
  ++poseVersion_;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(const std::string& name, bool loop,
                                                            std::function<void()> onComplete) {
  auto entry = state_.SetAnimation(name, loop, std::move(onComplete));
  if (entry) ApplyPose();
  return entry;
}

void SkeletonAnimation::SetAlpha(float alpha) {
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  if (clamped == alpha_) return;
  alpha_ = clamped;
  // Alpha is applied in SlotQuads, not in the pose, so a new version is enough and no re-posing is
  // needed.
  ++poseVersion_;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
  if (!pose_.SetSkin(name)) return false;
  settings_.initialSkin = name;
  ++poseVersion_;
  return true;
}

std::vector<SlotQuad> SkeletonAnimation::SlotQuads() const { return pose_.SlotQuads(WithAlpha(Colors::White, alpha_)); }

void SkeletonAnimation::OnEnable() {
  // The static initialiser runs once, at the first enable of any view; hooking TickAll per view
  // would advance the views several times a frame.
  static const bool hooked = [] {
    Application::Phase(FramePhase::Animation).Add(&SkeletonAnimation::TickAll);
    Application::ShutdownPhase().Add([] { Ticking().Clear(); });
    return true;
  }();
  (void)hooked;
  Ticking().Join(this, tickSerial_);
}

void SkeletonAnimation::OnDisable() { Ticking().Leave(tickSerial_); }

// Frozen, at time scale 0 or done playing, the entry and its time stay: the pose is left as it
// is. The entry is compared too, for a track set through state() directly.
void SkeletonAnimation::Tick(float deltaSeconds) {
  state_.Update(deltaSeconds);
  const std::shared_ptr<TrackEntry>& current = state_.current();
  if (current != shownEntry_.lock() || (current && current->animationTime() != shownTime_)) ApplyPose();
}

void SkeletonAnimation::TickAll() {
  const float delta = Time::deltaTime();
  Ticking().ForEach([delta](SkeletonAnimation* view) {
    if (view->isActiveAndEnabled() && !view->IsDestroyPending()) view->Tick(delta);
  });
}

}  // namespace Engine
