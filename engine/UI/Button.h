#pragma once
// A control that is clicked: onPointerDown when the pointer goes down on it, onClick when it
// goes up over the same button (not after a drag took the press over). A press held longer
// than longPressSeconds (game time) raises onLongPress instead of onClick, when onLongPress
// has listeners. Nothing is raised while the button is not interactable. A derived button
// overrides OnPointerDown / OnPointerClick to change the handling (call the base's down).
#include "Runtime/Event.h"
#include "Render/ViewSettings.h"
#include "UI/Selectable.h"

namespace Engine {

class Button : public Script<Button, Selectable>, public PointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;

  Event<>& onClick() { return onClick_; }
  Event<>& onPointerDown() { return onPointerDown_; }
  Event<>& onLongPress() { return onLongPress_; }

  float longPressSeconds() const { return longPressSeconds_; }
  void SetLongPressSeconds(float seconds) { longPressSeconds_ = seconds; }
  // Game time of the last accepted pointer down.
  double pressTime() const { return pressTime_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  Event<> onClick_;
  Event<> onPointerDown_;
  Event<> onLongPress_;
  float longPressSeconds_ = ViewSettings::LongPressSeconds;
  double pressTime_ = 0.0;
};

}  // namespace Engine
