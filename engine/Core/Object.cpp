/*
 * Takes and gives up an object's slot in the object table, and builds cloning, destroy requests
 * and scene searches on top of it. Destroying is handed to Lifecycle, which queues it or runs it
 * at once. Instantiating copies the whole tree first, remaps the handles in the copy, gives it to
 * a parent or scene, and only then lets its hooks run through Lifecycle::Refresh.
 */
#include "Core/Object.h"

#include <functional>

#include "Core/Application.h"
#include "Core/CloneContext.h"
#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Lifecycle.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "Runtime/Log.h"

namespace Engine {

ObjectId InstanceIdOf(const Object* object) noexcept { return object->GetInstanceId(); }

Object::Object() : id_(ObjectRegistry::Register(this)) {}
// The flags are not taken from the source: destroyPending_ and released_ start false, so a clone
// of an object that awaits its destroy is not pending itself.
Object::Object(const Object&) : id_(ObjectRegistry::Register(this)) {}
Object::~Object() { ReleaseId(); }

void Object::ReleaseId() noexcept {
  // Lifecycle releases the ids of a whole tree before freeing it, and each destructor then calls
  // this again; the flag makes that second call do nothing.
  if (released_) return;
  released_ = true;
  // Leaves the table before the gone hooks run, so a lookup of this id already gives null inside
  // them.
  ObjectRegistry::Unregister(id_);
  Lifecycle::Gone(id_);
}

void Object::Destroy(Object* object, float delaySeconds) { Lifecycle::QueueDestroy(object, delaySeconds); }

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  if (!Application::isInFrame()) {
    Lifecycle::DestroyNow(object);
    return;
  }
  // Only the first request warns; for an object already pending, QueueDestroy below drops the
  // duplicate as well.
  if (!object->destroyPending_) {
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (const auto* c = dynamic_cast<const Component*>(object)) go = c->gameObject();
    Debug::Log("DestroyImmediate inside a frame: '" + (go != nullptr ? go->name() : std::string("?")) +
                   "' is destroyed at the end of the frame instead",
               LogType::Warning);
  }
  Lifecycle::QueueDestroy(object, 0.0f);
}

// Copies `original` and its subtree, unattached and inert. Components that cannot be cloned
// are left out, with an error line.
std::unique_ptr<GameObject> Object::CloneTree(const GameObject* original, CloneContext& context) {
  auto copy = GameObject::CreateDetached(original->name_);
  context.Map(original->GetInstanceId(), copy->GetInstanceId());
  copy->activeSelf_ = original->activeSelf_;
  for (const auto& c : original->components_) {
    std::unique_ptr<Component> clone;
    Guarded("Clone", [&] { clone = c->Clone(); });
    if (!clone) {
      Debug::Log("Instantiate: a component of '" + original->name_ + "' cannot be cloned; it is left out",
                 LogType::Error);
      continue;
    }
    context.Map(c->GetInstanceId(), clone->GetInstanceId());
    copy->AttachQuiet(std::move(clone));
  }
  for (const auto& child : original->children_) copy->AdoptQuiet(CloneTree(child.get(), context));
  return copy;
}

GameObject* Object::InstantiateTree(const GameObject* original, GameObject* parent, const Component* wanted,
                                    Component** found) {
  if (original == nullptr) return nullptr;
  std::unique_ptr<GameObject> copy;
  {
    CloneContext context;
    copy = CloneTree(original, context);
    // Waits until the whole tree is copied, because a component may hold a handle to an object
    // that is cloned after it.
    context.Remap();
    if (wanted != nullptr && found != nullptr) {
      // An id that comes back unchanged counts as having no clone, as when the component was left
      // out, so the caller gets null instead of the original.
      ObjectId id = context.CloneOf(wanted->GetInstanceId());
      *found = id == wanted->GetInstanceId() ? nullptr : dynamic_cast<Component*>(ObjectRegistry::Lookup(id));
    }
  }
  copy->name_ += "(Clone)";
  GameObject* raw = copy.get();
  if (parent != nullptr) {
    parent->AdoptQuiet(std::move(copy));
  } else {
    SceneManager::GetActiveScene().AddRoot(std::move(copy));
  }
  // The clone's own hooks may destroy it (or the wanted component) at once.
  Ref<GameObject> made(raw);
  Ref<Component> madeComponent(found != nullptr ? *found : nullptr);
  // A clone that is inactive, or sits under an inactive parent, is not woken here.
  if (raw->activeInHierarchy()) Lifecycle::Refresh(raw);
  if (found != nullptr) *found = madeComponent.Get();
  return made.Get();
}

GameObject* Object::Instantiate(const GameObject* original, GameObject* parent) {
  return InstantiateTree(original, parent, nullptr, nullptr);
}

Component* Object::InstantiateComponent(const Component* original, GameObject* parent) {
  if (original == nullptr || original->gameObject() == nullptr) return nullptr;
  Component* found = nullptr;
  InstantiateTree(original->gameObject(), parent, original, &found);
  return found;
}

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (go == nullptr) return;
  if (go->parent() != nullptr) {
    Debug::Log("DontDestroyOnLoad: '" + go->name() + "' is not a root object; its root is kept instead",
               LogType::Warning);
    go = go->root();
  }
  Scene* from = go->scene();
  Scene& kept = SceneManager::PersistentScene();
  // A root with no scene has nothing to be taken from, and one already kept stays as it is, so
  // repeated calls do no harm.
  if (from == nullptr || from == &kept) return;
  kept.AddRoot(from->TakeRoot(go));
  // Kept from inside a scene builder: it wakes now, the rest of the scene when it is built.
  Lifecycle::Refresh(go);
}

namespace {

// Depth-first, an object's own components before its children. The visitor decides whether a match
// ends the search: true returns it, false goes on, which is how FindAll collects them all and
// ignores the result.
template <class Visit>
Object* Walk(GameObject* go, Object::Match match, bool includeInactive, Visit&& visit) {
  // Returning here skips the whole subtree, since the children go with their parent. Asking for
  // inactive objects does not bring pending ones back.
  if (go->IsDestroyPending()) return nullptr;
  if (!includeInactive && !go->activeInHierarchy()) return nullptr;
  for (std::size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyPending() && match(c) && visit(c)) return c;
  }
  for (std::size_t i = 0; i < go->childCount(); ++i) {
    if (Object* o = Walk(go->GetChild(i), match, includeInactive, visit)) return o;
  }
  return nullptr;
}

template <class Visit>
Object* WalkScenes(Object::Match match, bool includeInactive, Visit&& visit) {
  for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()}) {
    for (GameObject* root : s->GetRootGameObjects()) {
      if (Object* o = Walk(root, match, includeInactive, visit)) return o;
    }
  }
  return nullptr;
}

}  // namespace

Object* Object::FindFirst(Match match, bool includeInactive) {
  return WalkScenes(match, includeInactive, [](Object*) { return true; });
}

std::vector<Object*> Object::FindAll(Match match, bool includeInactive) {
  std::vector<Object*> found;
  WalkScenes(match, includeInactive, [&](Object* o) {
    found.push_back(o);
    return false;
  });
  return found;
}

}  // namespace Engine
