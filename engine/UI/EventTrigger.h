#pragma once
// Pointer events as lists of callbacks: each entry names an event type and holds the callbacks
// raised for it, in entry order (a type may have several entries). It receives every pointer
// event, so like any drag handler it takes drags from the objects above it.
#include <vector>

#include "Runtime/Event.h"
#include "UI/EventHandlers.h"

namespace Engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Script<EventTrigger>,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };

  EventTrigger() = default;
  EventTrigger(const EventTrigger&) = default;

  std::vector<Entry>& triggers() { return triggers_; }
  // The first entry of that type; null when there is none.
  Entry* FindEntry(EventTriggerType type);

  void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

 private:
  void Raise(EventTriggerType type, PointerEventData& data);
  std::vector<Entry> triggers_;
};

}  // namespace Engine
