/*
 * Keeps a duplicate-free list of the enabled toggles; whether one is on is read from the toggle
 * itself, so the group holds no second copy of that state.
 */
#include "UI/ToggleGroup.h"

#include <algorithm>

#include "UI/Toggle.h"

namespace Engine {

Toggle* ToggleGroup::activeToggle() const {
  for (const auto& t : toggles_) {
    if (t && t->isOn()) return t.Get();
  }
  return nullptr;
}

void ToggleGroup::Join(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
  // A second one joining while on: the one already on stays.
  if (toggle->isOn()) {
    for (const auto& t : toggles_) {
      if (t && t.Get() != toggle && t->isOn()) {
        toggle->SetIsOnWithoutNotify(false);
        break;
      }
    }
  }
}

void ToggleGroup::Leave(Toggle* toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::TurnedOn(Toggle* toggle) {
  // A copy is walked because SetIsOn raises handlers, and a toggle joining or leaving there would
  // change toggles_ mid-loop.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const auto& t : toggles) {
    if (t && t.Get() != toggle && t->isOn()) t->SetIsOn(false);
  }
}

}  // namespace Engine
