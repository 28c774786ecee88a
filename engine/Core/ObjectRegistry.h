#pragma once
#include <cstddef>

#include "Core/ObjectId.h"

namespace Engine {

class Object;

// The table of live engine objects behind every weak handle. Objects register on construction
// and leave on destruction; a lookup with a stale id gives null.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id) noexcept;
  static Object* Lookup(ObjectId id) noexcept;
  static std::size_t liveCount() noexcept;
};

}  // namespace Engine
