/*
 * Tracks the pointers that are down and turns input events into handler calls on scene objects.
 * ProcessFrame feeds the frame's events to the current system; Process blocks re-entry and hands
 * them to ProcessOne, which runs Press, MoveTo or Release on the pointer's record. Press picks the
 * press and drag targets, and the record carries them until a drag takes over or the pointer goes
 * up. Handlers may disable the system, so busy_ puts off ending the presses until they return.
 */
#include "UI/EventSystem.h"

#include <algorithm>

#include "Core/Application.h"
#include "Input/Input.h"
#include "UI/Graphic.h"
#include "UI/GraphicRaycaster.h"

namespace Engine {

namespace {

struct Registry {
  bool installed = false;
  // Enabled event systems, the current one last.
  std::vector<Ref<EventSystem>> enabled;
};

Registry& R() {
  static Registry r;
  return r;
}

GameObject* ObjectOf(const Ref<Graphic>& g) { return g ? g->gameObject() : nullptr; }

bool IsInSubtree(const GameObject* go, const GameObject* root) {
  for (const GameObject* o = go; o != nullptr; o = o->parent()) {
    if (o == root) return true;
  }
  return false;
}

}  // namespace

EventSystem::EventSystem(const EventSystem& other) : Script(other), dragThreshold_(other.dragThreshold_) {}

EventSystem* EventSystem::current() {
  auto& list = R().enabled;
  std::erase_if(list, [](const Ref<EventSystem>& e) { return !e; });
  return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::Awake() {
  Registry& r = R();
  if (r.installed) return;
  r.installed = true;
  Input::Install();
  Application::Phase(FramePhase::Input).Add(&EventSystem::ProcessFrame);
}

void EventSystem::OnEnable() {
  // Removed first, so enabling moves the system to the end, where current() looks, without a
  // duplicate.
  std::erase(R().enabled, Ref<EventSystem>(this));
  R().enabled.emplace_back(this);
}

void EventSystem::OnDisable() {
  std::erase(R().enabled, Ref<EventSystem>(this));
  // Switched off by a handler: Process ends the presses once the handler is done.
  if (!busy_) CancelPresses();
}

void EventSystem::CancelPresses() {
  // Presses in progress end without a click, so no widget stays pressed.
  std::vector<PointerEventData> pointers = std::move(pointers_);
  // Emptied before the handlers run, so a nested cancel releases nothing twice.
  pointers_.clear();
  for (PointerEventData& p : pointers) Release(p, false);
}

void EventSystem::ProcessFrame() {
  EventSystem* system = current();
  if (system == nullptr) return;
  Ref<EventSystem> alive(system);
  for (const InputEvent& e : Input::frameEvents()) {
    // The system is chosen once per frame; when a handler disables or destroys it, the frame's
    // remaining events are dropped, not passed to another system.
    if (!alive || !system->isActiveAndEnabled()) return;
    system->Process(e);
  }
}

PointerEventData* EventSystem::Find(int pointerId) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [&](const PointerEventData& p) { return p.pointerId == pointerId; });
  return it == pointers_.end() ? nullptr : &*it;
}

void EventSystem::Process(const InputEvent& e) {
  if (!isActiveAndEnabled() || busy_) return;
  Ref<EventSystem> alive(this);
  // While set, nested Process calls are ignored and OnDisable leaves pointers_ alone, because
  // MoveTo's handlers work on a reference into it.
  busy_ = true;
  ProcessOne(e);
  if (!alive) return;
  busy_ = false;
  // Does the cancelling that OnDisable put off; a system switched off and on again within the
  // handler keeps its presses.
  if (!isActiveAndEnabled()) CancelPresses();
}

void EventSystem::ProcessOne(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown: {
      if (Find(e.pointerId) != nullptr) return;
      PointerEventData p;
      p.pointerId = e.pointerId;
      p.position = p.pressPosition = e.position;
      // Works on a local record that joins pointers_ afterwards, so during these handlers
      // isPointerOverUI doesn't count this pointer yet.
      Press(p);
      pointers_.push_back(std::move(p));
      return;
    }
    case InputEventType::PointerMove:
      if (PointerEventData* p = Find(e.pointerId)) MoveTo(*p, e.position);
      return;
    case InputEventType::PointerUp: {
      PointerEventData* found = Find(e.pointerId);
      if (found == nullptr) return;
      found->delta = e.position - found->position;
      found->position = e.position;
      // Release needs this fresh hit to decide on a click; no move or drag event is sent for the
      // last step.
      found->hit = GraphicRaycaster::Raycast(e.position);
      PointerEventData p = std::move(*found);
      std::erase_if(pointers_, [&](const PointerEventData& q) { return q.pointerId == e.pointerId; });
      Release(p, true);
      return;
    }
    default:
      return;
  }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.Get() == go) return;
  GameObject* previous = selected_.Get();
  selected_ = go;
  Execute<DeselectHandler>(previous, [](DeselectHandler& h) { h.OnDeselect(); });
}

bool EventSystem::isPointerOverUI() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const PointerEventData& p) { return p.rawPointerPress; });
}

void EventSystem::Press(PointerEventData& p) {
  p.hit = GraphicRaycaster::Raycast(p.position);
  GameObject* over = ObjectOf(p.hit);
  Hover(p, over);
  // Comes before the pointer-down handlers, so an object that selects itself in one stays
  // selected. A press over nothing also deselects.
  if (selected_ && !IsInSubtree(over, selected_.Get())) SetSelectedGameObject(nullptr);
  p.rawPointerPress = over;
  p.eligibleForClick = true;
  p.dragging = false;
  // A down handler further up wins over a nearer click handler: with a click-only label in a panel
  // that takes downs, the panel is the press target and the label gets no click.
  GameObject* press = HandlerFor<PointerDownHandler>(over);
  if (press == nullptr) press = HandlerFor<PointerClickHandler>(over);
  p.pointerPress = press;
  p.pointerDrag = HandlerFor<DragHandler>(over);
  Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
  Execute<InitializePotentialDragHandler>(p.pointerDrag.Get(),
                                          [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::MoveTo(PointerEventData& p, Vector2 position) {
  p.delta = position - p.position;
  p.position = position;
  p.hit = GraphicRaycaster::Raycast(position);
  Hover(p, ObjectOf(p.hit));
  if (!p.pointerDrag) return;
  // Measured from the press, not from the last move: with a threshold of 10, going 6 across and 8
  // up is a distance of 10 and starts the drag.
  if (!p.dragging && glm::length(position - p.pressPosition) >= dragThreshold_) {
    p.dragging = true;
    Execute<BeginDragHandler>(p.pointerDrag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
    // The drag takes the press over: the pressed object is let go without a click.
    if (p.pointerPress.Get() != p.pointerDrag.Get()) {
      Execute<PointerUpHandler>(p.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(p); });
      p.pointerPress = nullptr;
    }
    p.eligibleForClick = false;
    // Process then cancels the press, and since dragging is set, Release sends OnEndDrag.
    if (!isActiveAndEnabled()) return;
  }
  if (p.dragging) Execute<DragHandler>(p.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p, bool click) {
  GameObject* press = p.pointerPress.Get();
  Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
  // The nearest click handler under the release point must be the pressed object, so sliding off a
  // button and back still clicks if no drag began.
  if (click && p.eligibleForClick && press != nullptr &&
      HandlerFor<PointerClickHandler>(ObjectOf(p.hit)) == press) {
    Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
  }
  if (p.dragging) Execute<EndDragHandler>(p.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerPress = nullptr;
  p.pointerDrag = nullptr;
  // A touch that ends is over nothing.
  Hover(p, nullptr);
}

// Sends exits, then enters, innermost first. From A/B/C to A/D, A is shared and hears nothing: C
// and B get exits, D an enter. With `over` null nothing is shared, so exits go up to the root.
void EventSystem::Hover(PointerEventData& p, GameObject* over) {
  GameObject* old = p.pointerEnter.Get();
  if (old == over) return;
  // Exit what the pointer left and enter what it reached, below the nearest shared ancestor.
  GameObject* shared = old;
  while (shared != nullptr && !IsInSubtree(over, shared)) shared = shared->parent();
  p.pointerEnter = over;
  // Held as Refs because a handler may destroy objects later in the list; Execute skips null.
  std::vector<Ref<GameObject>> left;
  for (GameObject* o = old; o != nullptr && o != shared; o = o->parent()) left.emplace_back(o);
  std::vector<Ref<GameObject>> reached;
  for (GameObject* o = over; o != nullptr && o != shared; o = o->parent()) reached.emplace_back(o);
  for (const auto& o : left) Execute<PointerExitHandler>(o.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(p); });
  for (const auto& o : reached) {
    Execute<PointerEnterHandler>(o.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p); });
  }
}

}  // namespace Engine
