#pragma once
// An on/off control: a click flips isOn and raises onValueChanged(isOn); SetIsOnWithoutNotify
// sets it silently (to show a stored value). Its graphic (a check mark) is enabled only while
// it is on. In a ToggleGroup at most one toggle is on: turning one on turns the others off,
// and unless the group allows switching off, a click on the one that is on leaves it on.
#include "Runtime/Event.h"
#include "UI/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Script<Toggle, Selectable>, public PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& onValueChanged() { return onValueChanged_; }

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  Event<bool> onValueChanged_;
};

}  // namespace Engine
