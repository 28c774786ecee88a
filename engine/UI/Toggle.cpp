/*
 * State changes go through Set, which updates the flag and graphic, lets the group switch the
 * others off, and only then raises the event.
 */
#include "UI/Toggle.h"

#include "UI/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  if (graphic_) graphic_->SetEnabled(on);
  // isOn_ is already true here, so handlers raised by the toggles turning off see this one as on.
  if (on && group_) group_->TurnedOn(this);
  if (changed && notify) onValueChanged_.Raise(on);
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  if (graphic != nullptr) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ && isActiveAndEnabled()) group_->Leave(this);
  group_ = group;
  if (group != nullptr && isActiveAndEnabled()) group->Join(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Joining may silently turn this toggle off, so the graphic is set from isOn_ afterwards.
  if (group_) group_->Join(this);
  if (graphic_) graphic_->SetEnabled(isOn_);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group_) group_->Leave(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff()) return;
  SetIsOn(!isOn_);
}

}  // namespace Engine
