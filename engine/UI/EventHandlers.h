#pragma once
// The interfaces a component implements to receive pointer events: derive from Script<X> and
// from the ones wanted. An event goes to the nearest object, from the object under the pointer
// up through its ancestors, that has an active and enabled component implementing the
// interface; every such component on that object gets it. Enter and exit go to every object
// the pointer moves into or out of. Called from the Input phase, on the main thread.
#include "UI/PointerEventData.h"

namespace Engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// To the object that got the pointer down, when that pointer goes up (or a drag takes over).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// When the pointer goes up over the same click handler it went down on, without a drag.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

// At the press, to the drag handler found for it (a scroll view stops its glide here).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

// The object found for a press by this interface is its drag target; begin-drag comes once the
// pointer has moved the drag threshold from where it went down.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The selected object (EventSystem::SetSelectedGameObject) hears when it stops being selected.
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Engine
