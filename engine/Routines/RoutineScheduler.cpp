/*
 * Runs coroutines across frames, each kept as an Entry tied to an owning component. Start and
 * StartNested add an entry and step it at once; after that RunFrame, RunFixedStep and
 * RunEndOfFrame resume it when the wait noted in its promise is met. An await_suspend writes that
 * wait, and Step clears it before resuming. Finish takes a routine out of the tables, destroys its
 * frame, ends its nested routine and lets an outer one go on, while Clear drops them all at once.
 */
#include "Routines/RoutineScheduler.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Core/Application.h"
#include "Core/CloneContext.h"
#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Lifecycle.h"
#include "Net/Http.h"
#include "Runtime/Log.h"
#include "Runtime/StableList.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

struct Entry {
  std::uint64_t id = 0;
  Ref<Component> owner;
  // Kept beside owner so that Finish can still find the byOwner list once the component is gone
  // and owner reads as null.
  ObjectId ownerId;
  Routine::Handle handle;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  // Links are ids and not pointers: Find gives null for a routine that has ended. 0 means no link.
  std::uint64_t parent = 0;
  std::uint64_t child = 0;
};

struct IsFinished {
  bool operator()(const std::unique_ptr<Entry>& e) const { return e->finished; }
};

struct ObjectIdHash {
  std::size_t operator()(ObjectId id) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
  }
};

struct State {
  StableList<std::unique_ptr<Entry>, IsFinished> entries;
  // Holds unfinished routines only, which is why IsRunning and count can answer from it.
  std::unordered_map<std::uint64_t, Entry*> byId;
  // The live routines of each owner, in start order, so a component that stops or goes costs
  // its own routines, not a walk of every routine.
  std::unordered_map<ObjectId, std::vector<std::uint64_t>, ObjectIdHash> byOwner;
  std::uint64_t lastId = 0;
  // The routine being resumed right now, null outside Step; StartNested takes it as the outer one.
  Entry* current = nullptr;
  int endOfFrameRan = -1;  // the last frame whose end-of-frame phase began
};

State& S() {
  // Never destroyed: objects still alive at exit reach these tables from their destructors.
  static State& s = *new State;
  return s;
}

Entry* Find(std::uint64_t id) {
  auto it = S().byId.find(id);
  return it == S().byId.end() ? nullptr : it->second;
}

void Step(Entry* e);

void Finish(Entry* e) {
  if (e->finished) return;
  // Set before the frame is destroyed: a destructor in it may call Stop on this same routine, and
  // that second Finish then returns at once.
  e->finished = true;
  if (e->handle) {
    Routine::Handle h = std::exchange(e->handle, {});
    h.destroy();
  }
  S().byId.erase(e->id);
  if (auto owned = S().byOwner.find(e->ownerId); owned != S().byOwner.end()) {
    std::erase(owned->second, e->id);
    if (owned->second.empty()) S().byOwner.erase(owned);
  }
  S().entries.NoteGone();
  if (e->child != 0) {
    if (Entry* child = Find(e->child)) {
      // Unlinked first, so that the child's own Finish does not try to resume this routine.
      child->parent = 0;
      if (child->running) {
        child->stopRequested = true;
      } else {
        Finish(child);
      }
    }
  }
  // An outer routine waiting on this one goes on now; if it is the one that is starting us
  // (still running), its awaiter sees we are done and does not suspend.
  if (e->parent != 0) {
    Entry* outer = Find(e->parent);
    if (outer && outer->child == e->id) {
      outer->child = 0;
      outer->handle.promise().wait = RoutineWait{};
      // The outer code runs inside this call, so a Stop on an inner routine can return only after
      // the outer one has reached its next wait or ended.
      if (!outer->running && !outer->stopRequested) Step(outer);
    }
  }
}

void Step(Entry* e) {
  if (e->finished || e->running) return;
  if (!e->owner) {
    Finish(e);
    return;
  }
  State& s = S();
  e->running = true;
  // Steps nest: when routine A starts B, B is current until it suspends, then A must be current
  // again for its own nested awaits.
  Entry* saved = s.current;
  s.current = e;
  Routine::Handle h = e->handle;
  // Drops the last wait's condition or request, and leaves None for the next awaitable to fill in.
  h.promise().wait = RoutineWait{};
  Guarded("routine", [&] {
    h.resume();
    // The promise caught the exception inside the coroutine; it is thrown again here so that
    // Guarded handles it. The coroutine is then at its final suspend, so done() holds below and
    // the entry is finished.
    if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
  });
  s.current = saved;
  e->running = false;
  // The coroutine is suspended by now, so a stop asked for while it ran can destroy its frame.
  if (e->stopRequested || h.done()) Finish(e);
}

// Decides for RunFrame whether an entry may go on. It also finishes an entry whose owner is gone
// or whose condition throws, so the entry can have ended when this returns false.
bool Ready(Entry* e) {
  if (e->finished || e->running) return false;
  if (!e->owner) {
    Finish(e);
    return false;
  }
  RoutineWait& w = e->handle.promise().wait;
  const bool laterFrame = Time::frameCount() > w.frame;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return laterFrame;
    case RoutineWait::Kind::Seconds:
      // A wait of 0.5 s begun in frame 120 at time 2.0 has until = 2.5: it ends in the first frame
      // from 121 on whose time reaches 2.5, less Epsilon.
      return laterFrame && Time::time() + Time::Epsilon >= w.until;
    case RoutineWait::Kind::SecondsRealtime:
      return laterFrame && Time::realtimeSinceStartup() + Time::Epsilon >= w.until;
    case RoutineWait::Kind::Until: {
      if (!laterFrame) return false;
      bool holds = false;
      if (!Guarded("routine wait condition", [&] { holds = !w.condition || w.condition(); })) {
        Finish(e);
        return false;
      }
      return holds;
    }
    case RoutineWait::Kind::Request:
      return laterFrame && (!w.request || w.request->IsDone());
    // These are resumed elsewhere: by RunFixedStep, by RunEndOfFrame and by the child's Finish.
    case RoutineWait::Kind::FixedStep:
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child:
      return false;
  }
  return false;
}

template <class F>
void ForEachEntry(F&& f) {
  S().entries.ForEach([&f](const std::unique_ptr<Entry>& e) { f(e.get()); });
}

void StopOwnedBy(ObjectId owner) {
  auto owned = S().byOwner.find(owner);
  if (owned == S().byOwner.end()) return;
  const std::vector<std::uint64_t> ids = owned->second;  // a copy: stopping changes the index
  // Going by id lets the loop pass over a routine that an earlier Stop already ended, such as a
  // nested one.
  for (std::uint64_t r : ids) RoutineScheduler::Stop(Coroutine{r});
}

// The scheduler joins the frame loop the first time a routine starts.
void Install() {
  static const bool installed = [] {
    Application::Phase(FramePhase::Routines).Add(&RoutineScheduler::RunFrame);
    Application::Phase(FramePhase::FixedRoutines).Add(&RoutineScheduler::RunFixedStep);
    Application::Phase(FramePhase::EndOfFrame).Add(&RoutineScheduler::RunEndOfFrame);
    Application::ShutdownPhase().Add(&RoutineScheduler::Clear);
    Lifecycle::AddStoppedHook(&StopOwnedBy);
    Lifecycle::AddGoneHook(&StopOwnedBy);
    return true;
  }();
  (void)installed;
}

// Takes over the coroutine handle. The parent is 0 for a routine that is not nested.
std::uint64_t Add(Component* owner, Routine::Handle h, std::uint64_t parent) {
  State& s = S();
  auto e = std::make_unique<Entry>();
  // Ids start at 1, so 0 stays free to mean no routine.
  e->id = ++s.lastId;
  e->owner = owner;
  e->ownerId = owner->GetInstanceId();
  e->handle = h;
  e->parent = parent;
  Entry* raw = e.get();
  s.entries.Add(std::move(e));
  s.byId[raw->id] = raw;
  s.byOwner[raw->ownerId].push_back(raw->id);
  return raw->id;
}

}  // namespace

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
  // The checks come before Release, so a refused routine is still owned by the argument and
  // destroyed with it, without having run.
  if (!routine.Valid()) return {};
  if (owner == nullptr) {
    Debug::Log("A routine cannot be started without an owner", LogType::Error);
    return {};
  }
  // From Awake on: the component need not have had OnEnable yet.
  if (!owner->enabled() || owner->gameObject() == nullptr || !owner->gameObject()->activeInHierarchy()) {
    // name() and not gameObject()->name(): a component that was never attached has no object.
    Debug::Log("A routine cannot be started on '" + owner->name() +
                   "': the object is inactive or the component disabled",
               LogType::Error);
    return {};
  }
  Install();
  std::uint64_t id = Add(owner, routine.Release(), 0);
  {
    decltype(S().entries)::Hold hold(S().entries);
    Step(Find(id));
  }
  // The routine may have ended in its first step; Stop then ignores this id and IsRunning gives
  // false.
  return Coroutine{id};
}

std::uint64_t RoutineScheduler::StartNested(Routine inner) {
  State& s = S();
  Entry* outer = s.current;
  if (outer == nullptr || !outer->owner) return 0;
  std::uint64_t id = Add(outer->owner.Get(), inner.Release(), outer->id);
  // Linked before the step, because an inner routine that ends at once clears this in Finish; the
  // test below relies on that.
  outer->child = id;
  {
    decltype(s.entries)::Hold hold(s.entries);
    Step(Find(id));
  }
  if (outer->child == id) {
    outer->handle.promise().wait.kind = RoutineWait::Kind::Child;
    outer->handle.promise().wait.child = id;
    return id;
  }
  return 0;  // it ended at once
}

bool Routine::NestedAwaiter::await_suspend(Handle) {
  child = RoutineScheduler::StartNested(std::move(routine));
  // False lets the outer coroutine go straight on without suspending, as when the inner one ended
  // in its first step.
  return child != 0;
}

void RoutineScheduler::Stop(Coroutine routine) {
  Entry* e = Find(routine.id);
  if (e == nullptr) return;
  if (e->running) {
    // Destroying a coroutine that is not suspended is undefined, so a running one is only marked,
    // and Step finishes it.
    e->stopRequested = true;
    return;
  }
  decltype(S().entries)::Hold hold(S().entries);
  Finish(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner != nullptr) StopOwnedBy(owner->GetInstanceId());
}

bool RoutineScheduler::IsRunning(Coroutine routine) { return Find(routine.id) != nullptr; }

std::size_t RoutineScheduler::count() { return S().byId.size(); }

void RoutineScheduler::RunFrame() {
  ForEachEntry([](Entry* e) {
    if (Ready(e)) Step(e);
  });
}

void RoutineScheduler::RunFixedStep() {
  const long long step = Time::fixedStepCount();
  ForEachEntry([step](Entry* e) {
    if (e->finished || e->running) return;
    const RoutineWait& w = e->handle.promise().wait;
    // A wait begun at step 10 goes on at step 11. One begun during this pass holds the current
    // count, so it is left for the next step.
    if (w.kind == RoutineWait::Kind::FixedStep && step > w.fixedStep) Step(e);
  });
}

void RoutineScheduler::RunEndOfFrame() {
  const int frame = Time::frameCount();
  // Noted before the loop: a routine resumed in frame 50 that waits for the end of frame again
  // gets w.frame = 51 and is not resumed twice in this pass.
  S().endOfFrameRan = frame;
  ForEachEntry([frame](Entry* e) {
    if (e->finished || e->running) return;
    if (!e->owner) {
      Finish(e);
      return;
    }
    const RoutineWait& w = e->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::EndOfFrame && frame >= w.frame) Step(e);
  });
}

// Leaves lastId as it is, so a handle from before the clear does not match a routine started
// later.
void RoutineScheduler::Clear() {
  State& s = S();
  auto entries = s.entries.TakeAll();
  // Emptied before the frames are destroyed, so a destructor that calls Stop or IsRunning finds no
  // entry.
  s.byId.clear();
  s.byOwner.clear();
  s.endOfFrameRan = -1;
  for (auto& e : entries) {
    if (e->handle && !e->running) e->handle.destroy();
    e->handle = {};
  }
}

// --- the component's side ---

Coroutine::Coroutine(const Coroutine& other) : id(CloneContext::Current() != nullptr ? 0 : other.id) {}

Coroutine Component::StartCoroutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Component::StopCoroutine(Coroutine routine) { RoutineScheduler::Stop(routine); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

// --- awaitables ---

void NextFrame::await_suspend(Routine::Handle h) const {
  // Each awaitable sets just the fields its kind is judged by; Step has reset the others.
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Seconds;
  w.frame = Time::frameCount();
  w.until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::SecondsRealtime;
  w.frame = Time::frameCount();
  w.until = Time::realtimeSinceStartup() + seconds;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::FixedStep;
  w.frame = Time::frameCount();
  w.fixedStep = Time::fixedStepCount();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::EndOfFrame;
  // The frame whose end it waits for: this one, unless this frame's end has begun already.
  w.frame = S().endOfFrameRan >= Time::frameCount() ? Time::frameCount() + 1 : Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.frame = Time::frameCount();
  // Moved into the promise, where Ready calls it once a frame until it holds.
  w.condition = std::move(condition);
}

void WaitForRequest::await_suspend(Routine::Handle h) {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Request;
  w.frame = Time::frameCount();
  w.request = std::move(request);
}

}  // namespace Engine
