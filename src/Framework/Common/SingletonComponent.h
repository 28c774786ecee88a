#pragma once
#include <string>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/TypeName.h"
#include "Framework/Utils/DebugUtils.h"

// The base of every manager: one instance per manager type, reached through Instance(), which
// returns the live one, else the first found in the loaded scenes, else a new one made on an
// object named after the type (that fallback is logged as an error, as a manager is expected to
// be placed in a scene). HasInstance() never creates or searches: it is for code that must not
// bring a manager up as a side effect (teardown, managers that wait for each other).
//
//   class GameManager : public SingletonComponent<GameManager> { ... };
//   GameManager::Instance()->StartRun(...);
//
// A second instance is left alone: the slot keeps the one found or made first while it lives.
// Main thread only.
template <class T>
class SingletonComponent : public Engine::Script<T> {
 public:
  static T* Instance() {
    if (T* live = slot_.Get()) return live;
    slot_ = Engine::Object::FindFirstObjectOfType<T>();
    if (!slot_) {
      const std::string name = Engine::TypeName<T>();
      Engine::GameObject* host = Engine::GameObject::Create(name);
      T* created = host->AddComponent<T>();
      // Awake of the new one may already have asked for Instance() and found it; same object.
      if (!slot_) slot_ = created;
      DebugUtils::LogError(std::string(CreatedOnDemandText) + name);
    }
    return slot_.Get();
  }

  static bool HasInstance() {
    const T* live = slot_.Get();
    return live != nullptr && static_cast<const SingletonComponent*>(live)->alive_;
  }

  // The live instance when one is up (reached before, or placed in a loaded scene); null
  // otherwise. Never creates one: for calls that have nothing to do without the manager.
  static T* ExistingInstance() {
    if (HasInstance() || Engine::Object::FindFirstObjectOfType<T>()) return Instance();
    return nullptr;
  }

  // The fixed start of the error line written when a manager is made on demand.
  static constexpr const char* CreatedOnDemandText = "No instance was placed in the scene; created one for ";

 protected:
  SingletonComponent() = default;
  // A clone is a fresh instance: alive, and not in the slot.
  SingletonComponent(const SingletonComponent& other) : Engine::Script<T>(other) {}

  void OnEngineNotice(Engine::Component::Notice notice) override {
    if (notice == Engine::Component::Notice::Destroy || notice == Engine::Component::Notice::ApplicationQuit) {
      alive_ = false;
    }
  }

 private:
  bool alive_ = true;
  static inline Engine::Ref<T> slot_;
};
