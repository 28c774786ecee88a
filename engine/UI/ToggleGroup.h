#pragma once
// Keeps at most one of its toggles on (tabs, a choice of one). Toggles join with
// Toggle::SetGroup while they are enabled. With allowSwitchOff the one that is on can be
// clicked off, leaving none on.
#include <vector>

#include "Core/Script.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Script<ToggleGroup> {
 public:
  ToggleGroup() = default;
  // The toggles join the clone again when they are enabled.
  ToggleGroup(const ToggleGroup& other) : Script(other), allowSwitchOff_(other.allowSwitchOff_) {}

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
  // The first toggle that is on; null when none is.
  Toggle* activeToggle() const;

 private:
  friend class Toggle;
  void Join(Toggle* toggle);
  void Leave(Toggle* toggle);
  // `toggle` turned on: the others turn off, with notice.
  void TurnedOn(Toggle* toggle);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
