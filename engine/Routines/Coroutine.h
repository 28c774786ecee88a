#pragma once
#include <cstdint>

namespace Engine {

// The id of a started routine, for StopCoroutine. Zero names nothing. A handle copied while a
// clone is made (Instantiate) is empty: the clone did not start the template's routines.
struct Coroutine {
  std::uint64_t id = 0;
  Coroutine() = default;
  explicit Coroutine(std::uint64_t routineId) : id(routineId) {}
  Coroutine(const Coroutine& other);
  Coroutine& operator=(const Coroutine& other) = default;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

}  // namespace Engine
