#include "Tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Core/Application.h"
#include "Core/Lifecycle.h"
#include "Runtime/Log.h"
#include "Runtime/StableList.h"
#include "Runtime/Time.h"
#include "Tween/TweenData.h"

namespace Engine {

namespace {

struct IsDead {
  bool operator()(const std::unique_ptr<TweenData>& t) const { return t->dead; }
};

struct State {
  StableList<std::unique_ptr<TweenData>, IsDead> tweens;
  std::unordered_map<std::uint64_t, TweenData*> byId;
  std::uint64_t lastId = 0;
};

State& S() {
  // Never destroyed: objects still alive at exit reach these tables from their destructors.
  static State& s = *new State;
  return s;
}

bool LinkLost(const TweenData* t) { return t->linked && !t->link; }

void Finish(TweenData* t, bool completed) {
  if (t->dead) return;
  t->dead = true;
  S().byId.erase(t->id);
  S().tweens.NoteGone();
  if (completed && t->onComplete) Guarded("tween OnComplete", t->onComplete);
  if (t->onKill) Guarded("tween OnKill", t->onKill);
}

void Report(TweenData* t, float value) {
  if (t->onUpdate) Guarded("tween OnUpdate", [&] { t->onUpdate(value); });
}

bool Backwards(const TweenData* t, int loopIndex) { return t->loopType == LoopType::Yoyo && loopIndex % 2 == 1; }

void Advance(TweenData* t, float dt) {
  if (LinkLost(t)) {
    Finish(t, false);
    return;
  }
  if (t->paused || dt <= 0.0f) return;
  if (t->delayLeft > 0.0f) {
    t->delayLeft -= dt;
    if (t->delayLeft > 0.0f) return;
    dt = -t->delayLeft;
    t->delayLeft = 0.0f;
  }
  t->position += dt;
  bool finished = false;
  for (;;) {
    if (t->duration > 0.0f && t->position + Time::Epsilon < t->duration) break;
    if (t->loops < 0 || t->completedLoops + 1 < t->loops) {
      ++t->completedLoops;
      t->position = t->duration > 0.0f ? std::max(0.0f, t->position - t->duration) : 0.0f;
      if (t->onStepComplete) Guarded("tween OnStepComplete", t->onStepComplete);
      if (t->dead) return;
      if (t->duration <= 0.0f) break;  // a zero-length endless tween loops once a frame
    } else {
      ++t->completedLoops;
      t->position = t->duration;
      finished = true;
      break;
    }
  }
  const int loopIndex = finished ? t->completedLoops - 1 : t->completedLoops;
  const float progress = t->duration > 0.0f ? std::min(t->position / t->duration, 1.0f) : 1.0f;
  Report(t, t->ValueAt(progress, Backwards(t, loopIndex)));
  if (t->dead) return;
  if (finished) Finish(t, true);
}

// Tweens bound to an object die with it, silently: none of their callbacks runs again.
void KillBoundTo(ObjectId owner) {
  S().tweens.ForEach([owner](const std::unique_ptr<TweenData>& t) {
    if (t->linked && t->link.Id() == owner) {
      t->onComplete = nullptr;
      t->onKill = nullptr;
      Finish(t.get(), false);
    }
  });
}

}  // namespace

// The tween engine joins the frame loop with the first tween.
void Tweens::Install() {
  static const bool installed = [] {
    Application::Phase(FramePhase::Tweens).Add(&Tweens::Update);
    Application::ShutdownPhase().Add(&Tweens::Clear);
    Lifecycle::AddGoneHook(&KillBoundTo);
    return true;
  }();
  (void)installed;
}

float TweenData::ValueAt(float t, bool backwards) const {
  const float p = backwards ? 1.0f - t : t;
  const float v = from + (to - from) * Evaluate(ease, p);
  return snapping ? std::round(v) : v;
}

TweenData* FindTween(std::uint64_t id) {
  auto it = S().byId.find(id);
  if (it == S().byId.end() || LinkLost(it->second)) return nullptr;
  return it->second;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  Install();
  State& s = S();
  auto t = std::make_unique<TweenData>();
  t->id = ++s.lastId;
  t->from = from;
  t->to = to;
  t->duration = std::max(duration, 0.0f);
  t->ease = DefaultEase;
  t->createdFrame = Time::frameCount();
  t->onUpdate = std::move(onUpdate);
  s.byId[t->id] = t.get();
  s.tweens.Add(std::move(t));
  return Tween(s.lastId);
}

void Tween::Kill(bool complete) {
  TweenData* t = FindTween(id_);
  if (t == nullptr) return;
  decltype(S().tweens)::Hold hold(S().tweens);
  if (complete) {
    const int loopIndex = t->loops < 0 ? t->completedLoops : t->loops - 1;
    t->position = t->duration;
    Report(t, t->ValueAt(1.0f, Backwards(t, loopIndex)));
  }
  Finish(t, complete);
}

void Tweens::KillLinked(const GameObject* target) {
  if (target == nullptr) return;
  S().tweens.ForEach([target](const std::unique_ptr<TweenData>& t) {
    if (t->linked && t->link.Get() == target) Finish(t.get(), false);
  });
}

void Tweens::KillAll(bool complete) {
  std::vector<std::uint64_t> ids;
  for (const auto& t : S().tweens) {
    if (!t->dead) ids.push_back(t->id);
  }
  for (std::uint64_t id : ids) Tween(id).Kill(complete);
}

std::size_t Tweens::ActiveCount() {
  std::size_t n = 0;
  for (const auto& t : S().tweens) {
    if (!t->dead && !LinkLost(t.get())) ++n;
  }
  return n;
}

void Tweens::Update() {
  const int frame = Time::frameCount();
  S().tweens.ForEach([frame](const std::unique_ptr<TweenData>& t) {
    if (t->createdFrame >= frame) return;
    Advance(t.get(), (t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * t->speed);
  });
}

void Tweens::Clear() {
  State& s = S();
  s.byId.clear();
  s.tweens.TakeAll();
}

}  // namespace Engine
