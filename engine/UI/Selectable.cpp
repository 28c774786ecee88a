/*
 * Tracks whether a control may be used and whether the pointer is down on it and over it, and
 * shows the result as a tint on one graphic. Setters, pointer handlers and canvas group changes
 * update the flags and then call ApplyState, which works the tint out afresh.
 */
#include "UI/Selectable.h"

#include "Core/GameObject.h"
#include "UI/CanvasGroup.h"

namespace Engine {

void Selectable::Awake() {
  if (!targetGraphic_) SetTargetGraphic(GetComponent<Graphic>());
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  pressed_ = false;
  over_ = false;
  ApplyState();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  ApplyState();
}

bool Selectable::InteractableHere() const { return interactable_ && CanvasGroup::InteractableOf(gameObject()); }

void Selectable::OnCanvasGroupChanged() {
  if (!InteractableHere()) pressed_ = false;
  ApplyState();
}

void Selectable::SetTransition(SelectableTransition transition) {
  transition_ = transition;
  // ApplyState leaves the graphic alone without a tint transition, so the last state's colour
  // would stay if it were not cleared here.
  if (transition == SelectableTransition::None && targetGraphic_) targetGraphic_->SetTint(Colors::White);
  ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (targetGraphic_ && targetGraphic_.Get() != graphic) targetGraphic_->SetTint(Colors::White);
  targetGraphic_ = graphic;
  ApplyState();
}

void Selectable::ApplyState() {
  if (transition_ != SelectableTransition::ColorTint || !targetGraphic_) return;
  Color tint = colors_.normalColor;
  if (!InteractableHere()) {
    // Disabled wins over pressed. A held press shows only while the pointer is over the control:
    // sliding off gives the normal colour, sliding back the pressed one.
    tint = colors_.disabledColor;
  } else if (pressed_ && over_) {
    tint = colors_.pressedColor;
  }
  targetGraphic_->SetTint(tint);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  over_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  over_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  over_ = false;
  ApplyState();
}

}  // namespace Engine
