#include "Core/SceneManager.h"

#include <deque>
#include <map>

#include "Core/GameObject.h"
#include "Core/Lifecycle.h"
#include "Runtime/Log.h"

namespace Engine {

namespace {

struct PendingLoad {
  std::string name;
  std::function<void()> onLoaded;
};

struct State {
  std::map<std::string, SceneManager::Builder> builders;
  std::deque<PendingLoad> pending;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
};

State& S() {
  // Never destroyed: objects still alive at exit reach these tables from their destructors.
  static State& s = *new State;
  return s;
}

// Objects made by the destroy hooks of the unloaded ones land in the old scene too; they are
// served for a few rounds, then dropped without hooks with the scene.
constexpr int MaxUnloadRounds = 8;

}  // namespace


void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) != 0; }

bool SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
  if (!HasScene(name)) {
    Debug::Log("LoadSceneAsync: no scene named '" + name + "' is registered", LogType::Error);
    return false;
  }
  S().pending.push_back(PendingLoad{name, std::move(onLoaded)});
  return true;
}

bool SceneManager::IsLoading() { return !S().pending.empty(); }

Scene& SceneManager::GetActiveScene() {
  State& s = S();
  if (!s.active) s.active.reset(new Scene("Untitled"));
  return *s.active;
}

Scene& SceneManager::PersistentScene() {
  State& s = S();
  if (!s.persistent) s.persistent.reset(new Scene("DontDestroyOnLoad"));
  return *s.persistent;
}

namespace {

void DestroyAllRoots(Scene& scene) {
  for (int round = 0; round < MaxUnloadRounds && scene.rootCount() > 0; ++round) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* r : scene.GetRootGameObjects()) roots.emplace_back(r);
    for (auto& r : roots) {
      if (r) Lifecycle::DestroyNow(r.Get());
    }
  }
  Lifecycle::CompactComponents();
}

}  // namespace

void SceneManager::ProcessPendingLoad() {
  State& s = S();
  if (s.pending.empty()) return;
  PendingLoad load = std::move(s.pending.front());
  s.pending.pop_front();
  auto found = s.builders.find(load.name);
  if (found == s.builders.end()) {
    Debug::Log("LoadSceneAsync: the scene '" + load.name + "' is no longer registered", LogType::Error);
    return;
  }
  Builder builder = found->second;

  Scene& old = GetActiveScene();
  DestroyAllRoots(old);
  s.active.reset(new Scene(load.name));
  Scene& scene = *s.active;
  scene.loaded_ = false;
  Guarded("scene builder", [&] {
    if (builder) builder(scene);
  });
  scene.loaded_ = true;
  std::vector<Ref<GameObject>> roots;
  for (GameObject* r : scene.GetRootGameObjects()) roots.emplace_back(r);
  for (auto& r : roots) {
    if (r && r->activeInHierarchy()) Lifecycle::Refresh(r.Get());
  }
  if (load.onLoaded) Guarded("scene loaded", load.onLoaded);
}

void SceneManager::Reset() {
  State& s = S();
  // The destroy hooks run first: a load they queue is dropped with the others.
  if (s.active) DestroyAllRoots(*s.active);
  if (s.persistent) DestroyAllRoots(*s.persistent);
  s.pending.clear();
  s.active.reset();
  s.persistent.reset();
  s.builders.clear();
}

}  // namespace Engine
