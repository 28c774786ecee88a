#pragma once
// The base of the controls (button, toggle, slider, input field): the interactable flag and
// the visual state of the target graphic. With the ColorTint transition the target graphic's
// tint (Graphic::tint, applied when drawn; its own colour is left alone) is the colour of the
// state: normal, pressed (the pointer is down on it and over it) or disabled (not
// interactable). A control that is not interactable ignores the pointer; it is not interactable
// also while an enabled CanvasGroup on its object or above says interactable is false.
#include "Core/Script.h"
#include "Math/Color.h"
#include "UI/EventHandlers.h"
#include "UI/Graphic.h"

namespace Engine {

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Colors::White;
  Color pressedColor = ColorFromBytes(200, 200, 200);
  Color disabledColor = ColorFromBytes(200, 200, 200, 128);
};

class Selectable : public Script<Selectable>,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, allowed by the canvas groups above, active and enabled.
  bool IsInteractable() const { return isActiveAndEnabled() && InteractableHere(); }
  // Called by a canvas group above when what it allows changes: a press in progress ends and
  // the look follows.
  void OnCanvasGroupChanged();

  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  // The graphic that shows the state; a previous one is given back its plain look.
  void SetTargetGraphic(Graphic* graphic);

  // The pointer went down on it and has not gone up or been taken by a drag.
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Sets the target graphic's tint for the current state.
  void ApplyState();

 private:
  // Its own flag and every group above it allow interaction.
  bool InteractableHere() const;

  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool over_ = false;
};

}  // namespace Engine
