#pragma once
// The engine's one Box2D world and the lists it syncs each step, behind Physics2D, Rigidbody2D
// and the colliders; internal to Physics/. Created on first use and joined to the frame loop's
// physics phase then; Application::Shutdown gives it a fresh, empty Box2D world.
// While a step runs (Simulate), nothing is made or dropped: requests queue and are served when
// it ends, and a component destroyed meanwhile leaves its Box2D objects in a graveyard that is
// emptied then.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <utility>
#include <vector>

#include "Core/Ref.h"
#include "Math/Vector.h"
#include "Physics/Physics2D.h"

namespace Engine {

class Component;
class Rigidbody2D;
class Collider2D;
struct ColliderShape2D;

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  b2World& world() { return *world_; }
  SimulationMode2D mode() const { return mode_; }
  void SetMode(SimulationMode2D mode) { mode_ = mode; }
  bool simulating() const { return simulating_; }

  void Simulate(float dt);

  enum class Request { BodyEnable, BodyDisable, BodySettings, ColliderEnable, ColliderDisable, ColliderRebuild };
  // Served at once, or right after the running step (by then the component may be gone).
  void Ask(Component* who, Request request);
  // The component is being destroyed: it lets go of its Box2D objects now.
  void Forget(Rigidbody2D* rb);
  void Forget(Collider2D* c);

 private:
  PhysicsWorld();
  void Reset();
  void Serve(Component* who, Request request);
  void Flush();

  static Rigidbody2D* NearestBody(const Collider2D* c);
  b2Body* EnsureBody(Rigidbody2D* rb);
  void ApplySettings(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  void BuildFixture(Collider2D* c);
  void DropFixture(Collider2D* c);
  void SetFilter(Collider2D* c);

  void SyncBodiesIn(float dt);
  void SyncBodiesOut();
  void RefreshTouching();

  template <class T>
  void ListAdd(std::vector<T*>& list, T* item);
  template <class T>
  void ListRemove(std::vector<T*>& list, T* item);
  template <class T>
  static void Compact(std::vector<T*>& list);

  // Notes that some pair began or stopped touching (in a step, or as a fixture or body went),
  // so the touching lists are rebuilt only after steps that changed them. Nothing else is done
  // from inside the step.
  struct ContactNotes : b2ContactListener {
    bool changed = false;
    void BeginContact(b2Contact*) override { changed = true; }
    void EndContact(b2Contact*) override { changed = true; }
  };

  ContactNotes contactNotes_;
  std::unique_ptr<b2World> world_;
  SimulationMode2D mode_ = SimulationMode2D::FixedUpdate;
  bool simulating_ = false;
  bool compactPending_ = false;

  std::vector<Rigidbody2D*> bodies_;          // enabled bodies, in enable order
  std::vector<Collider2D*> ownBodyColliders_;  // colliders on static bodies of their own
  std::vector<Collider2D*> childColliders_;    // colliders on an ancestor's body
  std::vector<Collider2D*> touched_;           // colliders whose touching list is not empty
  std::vector<std::pair<Ref<Component>, Request>> pending_;
  std::vector<b2Fixture*> deadFixtures_;
  std::vector<b2Body*> deadBodies_;
};

}  // namespace Engine
