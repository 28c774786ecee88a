/*
 * Keeps a line of text, its display and its focus state in step. Typed input and both public
 * setters go through Set, which filters the text, stores it, shows it and then gives notice.
 * Activation selects the object in the event system, and the ways out of focus end in EndEdit,
 * whose focus check lets onEndEdit fire once per edit.
 */
#include "UI/InputField.h"

#include <utility>

#include "Core/GameObject.h"
#include "Input/Input.h"
#include "Runtime/Utf8.h"
#include "UI/EventSystem.h"

namespace Engine {

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  // Filtering comes before the cut, so dropped characters don't use up the limit.
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
  if (characterLimit_ > 0) text = std::string(Utf8::FirstCharacters(text, static_cast<std::size_t>(characterLimit_)));
  const bool changed = text != text_;
  text_ = std::move(text);
  if (textComponent_) textComponent_->SetText(text_);
  if (changed && notify) onValueChanged_.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(limit, 0);
  Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (text != nullptr) text->SetText(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EventSystem* events = EventSystem::current();
  if (events != nullptr && events->selectedGameObject() == gameObject()) {
    events->SetSelectedGameObject(nullptr);  // OnDeselect ends the edit
  }
  // Does nothing if OnDeselect already ended the edit; it matters when there is no event system or
  // another object is selected.
  EndEdit();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again doesn't raise it
  // twice.
  focused_ = false;
  onEndEdit_.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  for (const InputEvent& e : Input::frameEvents()) {
    // Submit or a change handler can end the edit midway; the frame's remaining events are then
    // ignored.
    if (!focused_) return;
    switch (e.type) {
      case InputEventType::Text:
        SetText(text_ + e.text);
        break;
      case InputEventType::Backspace: {
        std::string t = text_;
        Utf8::DropLast(t);
        SetText(std::move(t));
        break;
      }
      case InputEventType::Submit:
        DeactivateInputField();
        break;
      default:
        break;
    }
  }
}

}  // namespace Engine
