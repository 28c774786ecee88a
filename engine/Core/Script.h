#pragma once
#include <memory>
#include <type_traits>

#include "Core/Component.h"

namespace Engine {

// The base of game components: Script<Derived, Base> derives from Base (Component or another
// script) and gives Derived its Clone through Derived's copy constructor.
//
// Why copy constructors: Instantiate of an object placed in a scene (a list cell, a popup
// template) must copy every field the scene set up, and the copy constructor is the one place
// C++ already keeps in step with the fields. Handles (Ref<T>) copied this way that name objects
// of the cloned tree are pointed at the clones afterwards; raw pointers are not, so components
// keep Ref<T> fields. A component that cannot be copied (it owns a unique resource) compiles,
// but its clone is skipped with an error.
//
//   class Spinner : public Engine::Script<Spinner> { ... };
//   class ShopPopup : public Engine::Script<ShopPopup, PopupBase> { ... };
template <class Derived, class Base = Component>
class Script : public Base {
  static_assert(std::is_base_of_v<Component, Base>, "a script derives from a component");

 public:
  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    } else {
      return nullptr;
    }
  }

 protected:
  using Base::Base;
  Script() = default;
  Script(const Script&) = default;
};

}  // namespace Engine
