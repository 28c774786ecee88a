#pragma once
#include <cstdint>

// What one element of a tower floor's room is (the first number of each entry of the floor
// table's Left and right lists; the second is its value): an operation on the hero's number,
// or a fighter whose strength is the value.
enum class MiniGame3ElementType : std::int32_t {
  Add = 1,
  Mul = 2,
  Sub = 3,
  Div = 4,
  Enemy = 10,
  Boss = 11,
};
