#pragma once
// A live tree written back in the layout format, for looking at what a screen holds: each node
// with its active flag, its rect or transform and its declared components, each with the fields
// that differ from a new component's (listeners and write-only fields are left out; sprites
// and assets show only that they are set), children in sibling order. Components the registry
// does not know are listed by their type name alone. Main thread.
#include <string>

#include "Layout/ValueCodec.h"

namespace Engine {

class GameObject;

class LayoutDump {
 public:
  static LayoutJson Write(const GameObject& root);
  // Write as indented text.
  static std::string Text(const GameObject& root);
};

}  // namespace Engine
