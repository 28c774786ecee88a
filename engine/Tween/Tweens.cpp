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

struct ObjectIdHash {
  std::size_t operator()(ObjectId id) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
  }
};

struct State {
  StableList<std::unique_ptr<TweenData>, IsDead> tweens;
  std::unordered_map<std::uint64_t, TweenData*> byId;
  // The live tweens linked to each object, in the order they were linked, so an object that
  // goes costs the tweens it had, not a walk of every tween.
  std::unordered_map<ObjectId, std::vector<std::uint64_t>, ObjectIdHash> byLink;
  std::uint64_t lastId = 0;
};

State& S() {
  // Never destroyed: objects still alive at exit reach these tables from their destructors.
  static State& s = *new State;
  return s;
}

constexpr float Eps = static_cast<float>(Time::Epsilon);

bool LinkLost(const TweenData* t) { return t->linked && !t->link; }

TweenData* Live(std::uint64_t id) {
  auto it = S().byId.find(id);
  return it == S().byId.end() ? nullptr : it->second;
}

void Unlink(TweenData* t) {
  if (!t->linked) return;
  auto it = S().byLink.find(t->link.Id());
  if (it == S().byLink.end()) return;
  std::erase(it->second, t->id);
  if (it->second.empty()) S().byLink.erase(it);
}

// Finish (below) on every live tween linked to the object, in the order they were linked. A
// copy of the ids: a kill callback may link or kill others.
void FinishLinked(ObjectId owner, bool silent);

// Takes the tween (and a sequence's tweens) out. Silent: no callback runs, for a tween whose
// bound object is gone.
void Finish(TweenData* t, bool silent) {
  if (t->dead) return;
  t->dead = true;
  S().byId.erase(t->id);
  Unlink(t);
  S().tweens.NoteGone();
  if (silent) {
    t->onUpdate = nullptr;
    t->onStepComplete = nullptr;
    t->onComplete.clear();
    t->onKill = nullptr;
  }
  // By index, with the id copied: a callback may touch the sequence.
  for (std::size_t i = 0; i < t->children.size(); ++i) {
    if (TweenData* child = Live(t->children[i].id)) Finish(child, silent);
  }
  if (t->onKill) Guarded("tween OnKill", t->onKill);
}

void FinishLinked(ObjectId owner, bool silent) {
  auto it = S().byLink.find(owner);
  if (it == S().byLink.end()) return;
  const std::vector<std::uint64_t> ids = it->second;
  for (std::uint64_t id : ids) {
    if (TweenData* t = Live(id)) Finish(t, silent);
  }
}

void Report(TweenData* t, float value) {
  if (t->onUpdate) Guarded("tween OnUpdate", [&] { t->onUpdate(value); });
}

// Runs the completion callbacks in the order added; one added meanwhile runs too, and a kill
// that silences the tween stops the rest.
void RunComplete(TweenData* t) {
  if (t->completeFired) return;
  t->completeFired = true;
  for (std::size_t i = 0; i < t->onComplete.size(); ++i) {
    std::function<void()> call = t->onComplete[i];
    if (call) Guarded("tween OnComplete", call);
  }
}

bool Backwards(const TweenData* t, int loopIndex) { return t->loopType == LoopType::Yoyo && loopIndex % 2 == 1; }

bool Position(TweenData* t, float time);

// Back to the start of a run, as a restarting loop of a sequence needs: the tweens it already
// moved show their start values again (the earliest last, so it wins on a shared target).
void Rewind(TweenData* s) {
  s->sequenceTime = -1.0f;
  // By index, from the end: a child's callback may append to the sequence.
  for (std::size_t i = s->children.size(); i-- > 0;) {
    TweenData* child = Live(s->children[i].id);
    if (child == nullptr) continue;
    if (child->sequence) Rewind(child);
    if (child->lastActive >= 0.0f) Report(child, child->ValueAt(0.0f, false));
    child->time = 0.0f;
    child->lastActive = -1.0f;
    child->completedLoops = 0;
    child->completeFired = false;
  }
}

// Moves a sequence's timeline from where it was to `to`: callbacks passed run, tweens whose
// span was reached are positioned (and complete when they reach their end).
void MoveInner(TweenData* s, float to) {
  const float from = s->sequenceTime;
  s->sequenceTime = to;
  const float lo = std::min(from, to);
  const float hi = std::max(from, to);
  // By index, with the child copied: a child's callback may append to this very sequence,
  // which grows the list under the loop. One appended meanwhile is positioned in this pass too.
  for (std::size_t i = 0; i < s->children.size() && !s->dead; ++i) {
    const TweenData::Child c = s->children[i];
    TweenData* child = Live(c.id);
    if (child == nullptr) continue;
    const float local = to - c.start;
    if (local < 0.0f && child->lastActive < 0.0f && !child->sequence) continue;  // not reached yet
    if (local > child->Span() + Eps && child->completeFired) continue;          // done already
    if (Position(child, std::min(local, child->Span()))) RunComplete(child);
  }
  // Callbacks by index: one may add more.
  for (std::size_t i = 0; i < s->callbacks.size() && !s->dead; ++i) {
    const float at = s->callbacks[i].at;
    const bool crossed = to >= from ? (at > lo && at <= hi + Eps) || (from < 0.0f && at <= 0.0f) : (at >= lo && at < hi);
    if (!crossed) continue;
    std::function<void()> call = s->callbacks[i].call;
    if (call) Guarded("sequence callback", call);
  }
}

// Puts a tween at `time` since its start (delay included) and reports what that passes.
// True when it reached the end of its last loop.
bool Position(TweenData* t, float time) {
  t->time = time;
  const float active = time - t->delay;
  // A delay that ends exactly at a frame (within rounding) starts the tween in the next one.
  if (active < 0.0f || (t->delay > 0.0f && active < Eps)) {
    if (t->lastActive >= 0.0f && !t->sequence) Report(t, t->ValueAt(0.0f, false));  // moved back before its start
    t->lastActive = active;
    return false;
  }
  const bool endless = t->loops < 0;
  const float d = t->duration;
  if (d <= 0.0f) {
    // Zero length: each positioning is one whole loop (an endless one loops once a frame).
    t->lastActive = active;
    if (endless) {
      ++t->completedLoops;
      if (t->sequence) {
        Rewind(t);
        MoveInner(t, 0.0f);
      }
      if (t->onStepComplete) Guarded("tween OnStepComplete", t->onStepComplete);
      if (!t->dead && !t->sequence) Report(t, t->ValueAt(1.0f, false));
      return false;
    }
    t->completedLoops = t->loops;
    if (t->sequence) {
      MoveInner(t, 0.0f);
    } else {
      Report(t, t->ValueAt(1.0f, Backwards(t, t->loops - 1)));
    }
    return true;
  }
  int loop = static_cast<int>(std::floor((active + Eps) / d));
  const bool finished = !endless && loop >= t->loops;
  if (finished) loop = t->loops;
  const int loopIndex = finished ? t->loops - 1 : loop;
  const float local = finished ? d : std::clamp(active - static_cast<float>(loop) * d, 0.0f, d);
  const int previous = t->completedLoops;
  t->lastActive = active;
  for (int i = previous; i < loop && !t->dead; ++i) {
    if (t->sequence) MoveInner(t, Backwards(t, i) ? 0.0f : d);  // finish the loop it was in
    t->completedLoops = i + 1;
    const bool last = finished && i == t->loops - 1;
    if (!last && t->onStepComplete) Guarded("tween OnStepComplete", t->onStepComplete);
    if (t->sequence && !last && !Backwards(t, i) && !Backwards(t, i + 1)) Rewind(t);
  }
  t->completedLoops = loop;
  if (t->dead) return false;
  const bool back = Backwards(t, loopIndex);
  if (t->sequence) {
    MoveInner(t, back ? d - local : local);
    // A callback appended to the sequence at its end: it is not finished, and plays on to the
    // new end from the next frame.
    if (finished && !t->dead && t->duration > d + Eps) {
      t->completedLoops = loopIndex;
      return false;
    }
  } else {
    Report(t, t->ValueAt(local / d, back));
  }
  return finished;
}

void Advance(TweenData* t, float dt) {
  if (LinkLost(t)) {
    Finish(t, true);
    return;
  }
  if (t->paused || dt <= 0.0f) return;
  const bool finished = Position(t, t->time + dt);
  if (t->dead || !finished) return;
  RunComplete(t);
  Finish(t, false);
}

// Tweens bound to an object die with it, silently: none of their callbacks runs again.
void KillBoundTo(ObjectId owner) {
  decltype(S().tweens)::Hold hold(S().tweens);
  FinishLinked(owner, true);
}

}  // namespace

float TweenData::ValueAt(float progress, bool backwards) const {
  const float p = backwards ? 1.0f - progress : progress;
  const float eased = curve ? curve->Evaluate(p) : Evaluate(ease, p);
  const float v = from + (to - from) * eased;
  return snapping ? std::round(v) : v;
}

void LinkTween(TweenData* t, GameObject* target) {
  Unlink(t);
  t->linked = target != nullptr;
  t->link = target;
  if (t->linked) S().byLink[t->link.Id()].push_back(t->id);
}

TweenData* FindTween(std::uint64_t id) {
  TweenData* t = Live(id);
  return t == nullptr || LinkLost(t) ? nullptr : t;
}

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

namespace {

TweenData* Make() {
  State& s = S();
  auto t = std::make_unique<TweenData>();
  t->id = ++s.lastId;
  t->ease = Tweens::DefaultEase;
  t->createdFrame = Time::frameCount();
  TweenData* raw = t.get();
  s.byId[raw->id] = raw;
  s.tweens.Add(std::move(t));
  return raw;
}

}  // namespace

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  Install();
  TweenData* t = Make();
  t->from = from;
  t->to = to;
  t->duration = std::max(duration, 0.0f);
  t->onUpdate = std::move(onUpdate);
  return Tween(t->id);
}

Sequence Tweens::MakeSequence() {
  Install();
  TweenData* t = Make();
  t->sequence = true;
  t->ease = Ease::Linear;
  return Sequence(t->id);
}

void Tween::Kill(bool complete) {
  TweenData* t = FindTween(id_);
  if (t == nullptr) return;
  decltype(S().tweens)::Hold hold(S().tweens);
  // Once its completion runs (a Kill(true) from its own OnComplete), it is at its end already.
  if (complete && !t->completeFired) {
    if (t->loops < 0) {
      t->sequence ? MoveInner(t, t->duration) : Report(t, t->ValueAt(1.0f, Backwards(t, t->completedLoops)));
    } else {
      Position(t, t->Span());
    }
    if (!t->dead) RunComplete(t);
  }
  Finish(t, false);
}

void Tweens::KillLinked(const GameObject* target) {
  if (target == nullptr) return;
  decltype(S().tweens)::Hold hold(S().tweens);
  FinishLinked(target->GetInstanceId(), false);
}

void Tweens::KillAll(bool complete) {
  std::vector<std::uint64_t> ids;
  for (const auto& t : S().tweens) {
    if (!t->dead && t->parent == 0) ids.push_back(t->id);
  }
  for (std::uint64_t id : ids) Tween(id).Kill(complete);
}

std::size_t Tweens::activeCount() {
  std::size_t n = 0;
  for (const auto& t : S().tweens) {
    if (!t->dead && !LinkLost(t.get())) ++n;
  }
  return n;
}

void Tweens::Update() {
  const int frame = Time::frameCount();
  S().tweens.ForEach([frame](const std::unique_ptr<TweenData>& t) {
    if (t->parent != 0 || t->createdFrame >= frame) return;
    Advance(t.get(), (t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * t->timeScale);
  });
}

void Tweens::Clear() {
  State& s = S();
  s.byId.clear();
  s.byLink.clear();
  s.tweens.TakeAll();
}

// --- sequences ---

Sequence& Sequence::Place(float at, Tween tween, bool isAppend) {
  TweenData* s = FindTween(id_);
  TweenData* t = FindTween(tween.id());
  if (s == nullptr || t == nullptr) return *this;
  if (t == s || t->parent != 0) {
    Debug::Log("Sequence: a tween can be in one sequence only, once", LogType::Error);
    return *this;
  }
  at = std::max(at, 0.0f);
  t->parent = s->id;
  s->children.push_back(TweenData::Child{t->id, at});
  if (isAppend) s->lastStart = at;
  s->duration = std::max(s->duration, at + t->Span());
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  const TweenData* s = FindTween(id_);
  return Place(s ? s->duration : 0.0f, tween, true);
}

Sequence& Sequence::Join(Tween tween) {
  const TweenData* s = FindTween(id_);
  return Place(s ? s->lastStart : 0.0f, tween, false);
}

Sequence& Sequence::Insert(float at, Tween tween) { return Place(at, tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenData* s = FindTween(id_)) s->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const TweenData* s = FindTween(id_);
  return InsertCallback(s ? s->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (TweenData* s = FindTween(id_)) {
    at = std::max(at, 0.0f);
    s->callbacks.push_back(TweenData::Callback{at, std::move(callback)});
    s->duration = std::max(s->duration, at);
  }
  return *this;
}

}  // namespace Engine
