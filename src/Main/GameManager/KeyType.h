#pragma once
#include <cstdint>

// The RelatedID of a Key item: which chest key it is.
enum class KeyType : std::int32_t {
  Normal = 1,
  Rare = 2,
};
