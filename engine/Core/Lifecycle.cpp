#include "Core/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Scene.h"
#include "Runtime/Log.h"
#include "Runtime/StableList.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

struct Delayed {
  Ref<Object> object;
  double due = 0.0;
};

struct IsNull {
  bool operator()(const Component* c) const { return c == nullptr; }
};
struct Reindex {
  void operator()(Component* c, std::size_t index) const { Lifecycle::IndexOf(c) = index; }
};

struct State {
  StableList<Component*, IsNull, Reindex> components;  // creation order
  std::vector<Lifecycle::OwnerHook> stoppedHooks;
  std::vector<Lifecycle::OwnerHook> goneHooks;
  std::vector<Ref<Object>> queue;
  std::vector<Delayed> delayed;
};

State& S() {
  // Never destroyed: objects still alive at exit reach these tables from their destructors.
  static State& s = *new State;
  return s;
}

std::vector<Ref<Component>> ComponentsOf(const GameObject* go) {
  std::vector<Ref<Component>> list;
  for (std::size_t i = 0; i < go->componentCount(); ++i) list.emplace_back(go->GetComponentAt(i));
  return list;
}

std::vector<Ref<GameObject>> ChildrenOf(const GameObject* go) {
  std::vector<Ref<GameObject>> list;
  for (std::size_t i = 0; i < go->childCount(); ++i) list.emplace_back(go->GetChild(i));
  return list;
}

// A destroy hook that keeps destroying more is served this many rounds per frame.
constexpr int MaxDestroyRounds = 16;

}  // namespace

std::size_t& Lifecycle::IndexOf(Component* c) { return c->updateIndex_; }

void Lifecycle::AddStoppedHook(OwnerHook hook) { S().stoppedHooks.push_back(hook); }
void Lifecycle::AddGoneHook(OwnerHook hook) { S().goneHooks.push_back(hook); }

void Lifecycle::Stopped(const Component* c) {
  for (OwnerHook hook : S().stoppedHooks) hook(c->GetInstanceId());
}

void Lifecycle::Gone(ObjectId id) {
  for (OwnerHook hook : S().goneHooks) hook(id);
}

void Lifecycle::Register(Component* c) { c->updateIndex_ = S().components.Add(c); }

void Lifecycle::Unregister(Component* c) noexcept {
  State& s = S();
  if (c->updateIndex_ < s.components.size() && s.components[c->updateIndex_] == c) {
    s.components[c->updateIndex_] = nullptr;
    s.components.NoteGone();
  }
}

void Lifecycle::CompactComponents() { S().components.Compact(); }

// --- hooks ---

bool Lifecycle::IsLive(const GameObject* go) {
  for (const GameObject* o = go; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_ || o->destroying_) return false;
    if (o->parent_ == nullptr) return o->scene_ != nullptr && o->scene_->isLoaded();
  }
  return false;
}

void Lifecycle::Sync(Component* c) {
  GameObject* go = c->gameObject_;
  if (go == nullptr || c->destroying_ || !IsLive(go)) {
    Sleep(c);
    return;
  }
  if (!c->awoken_) {
    Ref<Component> alive(c);
    c->awoken_ = true;
    Guarded("Awake", [c] { c->Awake(); });
    // Whatever Awake changed was brought in line by the call that changed it.
    if (!alive || c->destroying_ || !IsLive(go)) return;
  }
  if (!c->enabled_) {
    Sleep(c);
  } else if (!c->enabledActive_) {
    c->enabledActive_ = true;
    Guarded("OnEnable", [c] { c->OnEnable(); });
  }
}

void Lifecycle::Sleep(Component* c) {
  if (!c->enabledActive_) return;
  c->enabledActive_ = false;
  Stopped(c);
  Guarded("OnDisable", [c] { c->OnDisable(); });
}

// The child list is taken after the components: a child a hook moved in was brought in line by
// its move, and one moved out is skipped (its move did the same for it).
void Lifecycle::Refresh(GameObject* go, bool all) {
  Ref<GameObject> alive(go);
  for (auto& c : ComponentsOf(go)) {
    if (!alive) return;
    if (c) Sync(c.Get());
  }
  if (!alive) return;
  for (auto& child : ChildrenOf(go)) {
    if (!alive) return;
    if (child && child->parent_ == go && (all || child->activeSelf_)) Refresh(child.Get(), all);
  }
}

// --- destroy ---

void Lifecycle::QueueDestroy(Object* o, float delaySeconds) {
  if (o == nullptr) return;
  State& s = S();
  if (delaySeconds > 0.0f) {
    s.delayed.push_back(Delayed{Ref<Object>(o), Time::time() + delaySeconds});
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  s.queue.emplace_back(o);
}

void Lifecycle::NotifyDestroy(Component* c) {
  Stopped(c);
  if (!c->awoken_) return;
  c->awoken_ = false;  // once only
  Ref<Component> alive(c);
  Guarded("OnDestroy", [c] {
    c->OnEngineNotice(Component::Notice::Destroy);
    c->OnDestroy();
  });
  if (alive) Stopped(c);  // one started by OnDestroy
}

// A destroy hook may destroy (at once) the object it runs on or any other of the tree. Each
// object is marked as it is reached, so it can no longer be moved out; a child moved out of the
// tree before that (a pool taking its cells back) is not destroyed with it.
void Lifecycle::NotifyDestroyTree(GameObject* go) {
  Ref<GameObject> alive(go);
  go->destroying_ = true;
  for (auto& c : ComponentsOf(go)) {
    if (!alive) return;
    if (c) NotifyDestroy(c.Get());
  }
  if (!alive) return;
  for (auto& child : ChildrenOf(go)) {
    if (!alive) return;
    if (child && child->parent_ == go) NotifyDestroyTree(child.Get());
  }
}

void Lifecycle::ReleaseIds(GameObject* go) {
  for (auto& c : go->components_) c->ReleaseId();
  for (auto& child : go->children_) ReleaseIds(child.get());
  go->ReleaseId();
}

void Lifecycle::DestroyComponent(Component* c) {
  if (c->destroying_) return;
  if (c->gameObject_ != nullptr && c == c->gameObject_->GetComponentAt(0)) {
    Debug::Log("Destroy: the transform of '" + c->gameObject_->name() + "' goes only with its object",
               LogType::Error);
    return;
  }
  c->destroying_ = true;
  Ref<Component> alive(c);
  Sleep(c);
  if (alive) NotifyDestroy(c);
  if (!alive) return;
  GameObject* go = c->gameObject_;
  if (go == nullptr) return;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  owned->ReleaseId();
  owned.reset();
}

void Lifecycle::DestroyGameObject(GameObject* go) {
  if (go->destroying_) return;
  // Refused before any hook runs, so the template is left as it was.
  if (go->parent_ == nullptr && go->scene_ == nullptr) {
    Debug::Log("Destroy: '" + go->name_ + "' is a detached root; its owner deletes it", LogType::Error);
    return;
  }
  go->destroying_ = true;
  Ref<GameObject> alive(go);
  // Every component of the tree sleeps first: none is live under a destroying object.
  Refresh(go, true);
  if (alive) NotifyDestroyTree(go);
  if (!alive) return;
  // Hooks cannot move a destroying object, so it is still where it was.
  std::unique_ptr<GameObject> owned = go->TakeFromOwner();
  if (!owned) return;
  ReleaseIds(owned.get());
  owned.reset();
}

void Lifecycle::DestroyNow(Object* o) {
  if (auto* c = dynamic_cast<Component*>(o)) {
    DestroyComponent(c);
  } else if (auto* go = dynamic_cast<GameObject*>(o)) {
    DestroyGameObject(go);
  }
}

void Lifecycle::ProcessDestroys() {
  State& s = S();
  const double now = Time::time() + Time::Epsilon;
  std::vector<Ref<Object>> due;
  std::erase_if(s.delayed, [&](const Delayed& d) {
    if (!d.object) return true;
    if (d.due > now) return false;
    due.push_back(d.object);
    return true;
  });
  for (auto& o : due) {
    if (o) QueueDestroy(o.Get(), 0.0f);
  }
  for (int round = 0; round < MaxDestroyRounds && !s.queue.empty(); ++round) {
    std::vector<Ref<Object>> batch = std::move(s.queue);
    s.queue.clear();
    for (auto& o : batch) {
      if (o) DestroyNow(o.Get());
    }
  }
  s.components.Compact();
}

std::size_t Lifecycle::pendingDestroyCount() { return S().queue.size() + S().delayed.size(); }

// --- frame phases ---

namespace {

template <class F>
void ForEachComponent(F&& f) {
  S().components.ForEach([&f](Component* c) { f(c); });
}

}  // namespace

void Lifecycle::RunStarts() {
  ForEachComponent([](Component* c) {
    if (!c->enabledActive_ || c->started_) return;
    c->started_ = true;
    Guarded("Start", [c] { c->Start(); });
  });
}

void Lifecycle::RunFixedUpdate() {
  ForEachComponent([](Component* c) {
    if (c->enabledActive_ && c->started_) Guarded("FixedUpdate", [c] { c->FixedUpdate(); });
  });
}

void Lifecycle::RunUpdate() {
  ForEachComponent([](Component* c) {
    if (c->enabledActive_ && c->started_) Guarded("Update", [c] { c->Update(); });
  });
}

void Lifecycle::RunLateUpdate() {
  ForEachComponent([](Component* c) {
    if (c->enabledActive_ && c->started_) Guarded("LateUpdate", [c] { c->LateUpdate(); });
  });
}

namespace {
bool InLoadedScene(const Component* c) { return c->gameObject() != nullptr && c->gameObject()->scene() != nullptr; }
}  // namespace

void Lifecycle::SendApplicationPause(bool paused) {
  ForEachComponent([paused](Component* c) {
    if (InLoadedScene(c)) Guarded("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  });
}

void Lifecycle::SendApplicationQuit() {
  ForEachComponent([](Component* c) {
    if (!InLoadedScene(c)) return;
    Guarded("OnApplicationQuit", [c] {
      c->OnEngineNotice(Component::Notice::ApplicationQuit);
      c->OnApplicationQuit();
    });
  });
}

void Lifecycle::Reset() {
  State& s = S();
  s.queue.clear();
  s.delayed.clear();
  s.components.Compact();
}

}  // namespace Engine
