#include "UI/Button.h"

#include "Runtime/Time.h"

namespace Engine {

void Button::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  pressTime_ = Time::time();
  onPointerDown_.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (!onLongPress_.Empty() && Time::time() - pressTime_ > longPressSeconds_) {
    onLongPress_.Raise();
  } else {
    onClick_.Raise();
  }
}

}  // namespace Engine
