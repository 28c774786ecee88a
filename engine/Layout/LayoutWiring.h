#pragma once
// Adds a listener that a layout wired (a button's click calling a view's method). It is added
// as a wired listener, which a clone's event keeps; its handler holds its target by handle, so
// the clone calls its own target. Kept in one place so every wired listener is added alike.
#include <utility>

#include "Runtime/Event.h"

namespace Engine::LayoutWiring {

template <class... Args>
void AddListener(Event<Args...>& event, typename Event<Args...>::Handler handler) {
  if constexpr (requires { event.AddWired(std::move(handler)); }) {
    event.AddWired(std::move(handler));
  } else {
    event.Add(std::move(handler));  // an event whose copies keep every listener
  }
}

}  // namespace Engine::LayoutWiring
