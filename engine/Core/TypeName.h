#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// The readable name of a type without its namespaces or enclosing classes ("GameManager" for
// Game::GameManager, "RoutineRunner" for SystemUtils::RoutineRunner); template arguments stay.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace Engine
