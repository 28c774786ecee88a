/*
 * Switches a popup's object on before OnShow and off after OnHide; parent and argument are stored
 * first, so OnShow can read them.
 */
#include "Framework/UI/PopupBase.h"

#include <utility>

#include "Core/GameObject.h"

void PopupBase::ShowPopup(Engine::Transform* parent, std::int64_t argument) {
  gameObject()->SetActive(true);
  parent_ = parent;
  argument_ = argument;
  OnShow();
}

void PopupBase::HidePopup() {
  OnHide();
  gameObject()->SetActive(false);
  std::function<void()> onHide = std::exchange(OnHideEvent, nullptr);
  if (onHide) onHide();
}
