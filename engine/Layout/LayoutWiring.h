#pragma once
// Adds a listener that a layout wired (a button's click calling a view's method). Its handler
// holds a handle to the target, so a clone of the wired tree calls the clone's target; kept in
// one place so that every wired listener is added the same way.
#include <utility>

#include "Runtime/Event.h"

namespace Engine::LayoutWiring {

template <class... Args>
void AddListener(Event<Args...>& event, typename Event<Args...>::Handler handler) {
  event.Add(std::move(handler));
}

}  // namespace Engine::LayoutWiring
