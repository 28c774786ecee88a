#pragma once
// A single line of typed text. A click focuses it (it becomes the event system's selected
// object); while focused, the frame's text events (Input::frameEvents) are typed into it:
// characters are appended up to characterLimit (0: no limit; counted in characters, not
// bytes; line breaks and tabs dropped), Backspace removes the last character, and Submit
// ends the edit. The edit also ends when it loses focus or is disabled; onEndEdit(text) is
// raised then. onValueChanged(text) follows every change of the text except by
// SetTextWithoutNotify. The text component shows the text.
#include <string>

#include "Runtime/Event.h"
#include "UI/Selectable.h"
#include "UI/Text.h"

namespace Engine {

class InputField : public Script<InputField, Selectable>, public PointerClickHandler, public DeselectHandler {
 public:
  InputField() = default;
  InputField(const InputField&) = default;

  const std::string& text() const { return text_; }
  // Cut to the character limit.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  // Cuts the text to the new limit (with notice when it changes).
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);

  Event<const std::string&>& onValueChanged() { return onValueChanged_; }
  Event<const std::string&>& onEndEdit() { return onEndEdit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void EndEdit();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  bool focused_ = false;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
};

}  // namespace Engine
