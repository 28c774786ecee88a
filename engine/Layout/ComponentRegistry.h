#pragma once
// Every component type a layout may name, by its registry name. Each class is declared once,
// beside its module's other declarations:
//   ComponentRegistry::Declare<Image>("Image").Field("color", &Image::color, &Image::SetColor)...
// The engine's own types are declared on first use; a program adds its own (the game's views)
// before it loads a layout. Declare on the main thread before any load; lookups are then safe
// from the loaders' worker threads. A name declared again keeps its first declaration.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Layout/ComponentType.h"

namespace Engine {

class ComponentRegistry {
 public:
  template <class C>
  static ComponentDeclaration<C> Declare(const std::string& name) {
    ComponentType* type = Insert(name, typeid(C));
    if (type) {
      // An abstract base (a collider) is declared for the fields and references its kinds
      // share; a layout cannot add one itself.
      if constexpr (!std::is_abstract_v<C>) type->add = [](GameObject& go) -> Component* { return go.AddComponent<C>(); };
      type->find = [](const GameObject& go) -> Component* { return go.GetComponent<C>(); };
    }
    return ComponentDeclaration<C>(type);
  }

  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  // Every declared type, by name.
  static std::vector<const ComponentType*> Types();
  // The text dump of the registry: each type, its fields with their kinds, listeners and methods.
  static std::string Describe();

 private:
  static ComponentType* Insert(const std::string& name, std::type_index type);
};

// The engine's declarations (Layout/EngineComponentTypes.cpp), made once on the first lookup.
void DeclareEngineComponentTypes();

}  // namespace Engine
