#include "Animation/SkeletonAnimation.h"

#include <algorithm>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

// The views that tick, in the order they were enabled. Handles, so one destroyed by a
// callback of another during the tick reads null.
std::vector<Ref<SkeletonAnimation>>& Ticking() {
  static std::vector<Ref<SkeletonAnimation>> views;
  return views;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, Settings settings)
    : settings_(std::move(settings)), state_(data), pose_(data) {
  state_.SetTimeScale(settings_.timeScale);
  if (!settings_.initialSkin.empty()) pose_.SetSkin(settings_.initialSkin);
}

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
  if (!settings_.startingAnimation.empty() && state_.HasAnimation(settings_.startingAnimation)) {
    state_.SetAnimation(settings_.startingAnimation, settings_.startingLoop);
  }
  state_.Apply(pose_);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(const std::string& name, bool loop,
                                                            std::function<void()> onComplete) {
  auto entry = state_.SetAnimation(name, loop, std::move(onComplete));
  if (entry) state_.Apply(pose_);
  return entry;
}

void SkeletonAnimation::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

bool SkeletonAnimation::SetSkin(const std::string& name) {
  if (!pose_.SetSkin(name)) return false;
  settings_.initialSkin = name;
  return true;
}

std::vector<SlotQuad> SkeletonAnimation::SlotQuads() const { return pose_.SlotQuads(WithAlpha(Colors::White, alpha_)); }

void SkeletonAnimation::OnEnable() {
  static const bool hooked = [] {
    Application::Phase(FramePhase::Animation).Add(&SkeletonAnimation::TickAll);
    Application::ShutdownPhase().Add([] { Ticking().clear(); });
    return true;
  }();
  (void)hooked;
  Ticking().push_back(Ref<SkeletonAnimation>(this));
}

void SkeletonAnimation::OnDisable() {
  auto& views = Ticking();
  views.erase(std::remove_if(views.begin(), views.end(), [this](const Ref<SkeletonAnimation>& r) { return r.Get() == this || !r; }),
              views.end());
}

void SkeletonAnimation::Tick(float deltaSeconds) {
  state_.Update(deltaSeconds);
  state_.Apply(pose_);
}

void SkeletonAnimation::TickAll() {
  const float delta = Time::deltaTime();
  const std::vector<Ref<SkeletonAnimation>> views = Ticking();  // callbacks may enable or disable views
  for (const Ref<SkeletonAnimation>& ref : views) {
    SkeletonAnimation* view = ref.Get();
    if (!view || !view->isActiveAndEnabled() || view->IsDestroyPending()) continue;
    view->Tick(delta);
  }
}

}  // namespace Engine
