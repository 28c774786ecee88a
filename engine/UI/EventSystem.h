#pragma once
// Turns the frame's pointer input into UI events: pointer down, up, click, enter, exit and the
// drag events, sent to the handler interfaces of UI/EventHandlers.h on what GraphicRaycaster
// finds under each pointer. The event system is a component placed in the scene; the one
// enabled last is current, and only the current one works. Disabling it is the global switch:
// presses in progress end at once (up, end-drag and exit are sent, never a click) and no
// events are sent until it is enabled again; Input's own pointer state goes on regardless.
// It works in the Input phase, right after Input has polled; a press behaves as a touch, so
// a pointer that is not down is over nothing.
#include <vector>

#include "Core/Script.h"
#include "Input/InputSource.h"
#include "Render/ViewSettings.h"
#include "Runtime/Event.h"
#include "UI/EventHandlers.h"

namespace Engine {

class EventSystem : public Script<EventSystem> {
 public:
  EventSystem() = default;
  // Copies the settings, not the pointers in progress.
  EventSystem(const EventSystem& other);

  // The enabled event system that was enabled last; null when none is.
  static EventSystem* current();

  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // The object that takes typed text (an input field); the previous one hears OnDeselect. A
  // press outside the selected object's subtree deselects it.
  GameObject* selectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);

  // True while a pointer is down that went down on a UI raycast target.
  bool isPointerOverUI() const;

  // The nearest object from `go` up with an active and enabled component implementing H.
  template <class H>
  static GameObject* HandlerFor(GameObject* go);
  // Calls `call(handler)` for every active and enabled H on `go` (guarded); false when none.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call);

  // Handles one input event now (the Input phase calls it for each of the frame's events);
  // ignored while disabled.
  void Process(const InputEvent& event);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void ProcessFrame();
  void ProcessOne(const InputEvent& event);
  void CancelPresses();
  PointerEventData* Find(int pointerId);
  void Press(PointerEventData& p);
  void MoveTo(PointerEventData& p, Vector2 position);
  void Release(PointerEventData& p, bool click);
  void Hover(PointerEventData& p, GameObject* over);

  float dragThreshold_ = ViewSettings::DragThresholdPixels;
  Ref<GameObject> selected_;
  std::vector<PointerEventData> pointers_;
  bool busy_ = false;
};

template <class H>
GameObject* EventSystem::HandlerFor(GameObject* go) {
  for (GameObject* o = go; o != nullptr; o = o->parent()) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (dynamic_cast<H*>(c) != nullptr && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
  if (go == nullptr) return false;
  bool any = false;
  Ref<GameObject> alive(go);
  // By index and re-checked: a handler may add or remove components or destroy the object.
  for (std::size_t i = 0; alive && i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    H* h = dynamic_cast<H*>(c);
    if (h == nullptr || !c->isActiveAndEnabled()) continue;
    any = true;
    GuardedInvoke("pointer event", [&] { call(*h); });
  }
  return any;
}

}  // namespace Engine
