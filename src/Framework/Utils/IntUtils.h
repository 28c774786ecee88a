#pragma once
// Integer helpers of the game code: narrowing that saturates instead of wrapping, for counts,
// sums and stored values that the 32-bit fields of the record and the tables must hold.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace IntUtils {

// v, or the nearest 32-bit bound when it lies beyond one.
constexpr std::int32_t SaturateToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace IntUtils
