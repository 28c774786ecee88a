#pragma once
#include <cstdint>

namespace Engine {

// Identifies one engine object: a slot of the object table and the generation the slot had when
// the object took it. A slot is reused after its object is destroyed, with the next generation,
// so an old id never names the newcomer.
struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return index == 0; }
};

}  // namespace Engine
