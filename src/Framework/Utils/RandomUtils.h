#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

// Every random draw of the game goes through here, from one shared generator, so that a run
// with the same seed and inputs plays out the same. Main thread only (the generator has no lock).
//
// Nullable arguments of the design (excluded lists, weight arrays) are spans: an empty span
// behaves as no list at all. Indices are 0-based; -1 means no pick.
class RandomUtils {
 public:
  using Generator = std::mt19937_64;

  // Restarts the shared stream (tests, the runner's --seed flag). Until called the generator is
  // seeded from std::random_device.
  static void Seed(std::uint64_t seed);
  static Generator& Shared();

  // The four base draws. Implemented here, not through std distributions, so the stream of a
  // seed is the same with every standard library.
  static std::int32_t NextNonNegative();                         // [0, 2^31 - 1)
  static std::int32_t NextBelow(std::int32_t n);                 // [0, n) for n > 0, else 0
  static std::int32_t NextRange(std::int32_t a, std::int32_t b);  // [a, b), a when b <= a
  static double NextDouble();                                    // [0, 1)

  // n > 0: uniform in [0, n); else any non-negative integer. Draws again while the draw is in
  // `excluded` and `excluded` holds fewer than n entries (so it always ends).
  static std::int32_t NextExcluding(std::int32_t n, std::span<const std::int32_t> excluded = {});
  static bool Chance(double p);
  static std::int32_t RangeInclusive(std::int32_t min, std::int32_t max);
  static float RangeFloat(float min, float max);
  // (v.x + r1 * x, v.y + r2 * y, v.z), r1 then r2 each RangeFloat(-1, 1).
  template <class Vector3>
  static Vector3 Jitter(Vector3 v, float x, float y) {
    float r1 = RangeFloat(-1.0f, 1.0f);
    float r2 = RangeFloat(-1.0f, 1.0f);
    v.x += r1 * x;
    v.y += r2 * y;
    return v;
  }

  // Weighted picks. A sum of weights beyond the 32-bit range is refused: -1, reported.
  static std::int32_t PickWeightedIndex(std::span<const std::int32_t> weights);
  static std::int32_t PickWeightedRowInt(const std::vector<std::vector<std::int32_t>>& rows, std::int32_t column,
                                         std::span<const std::int32_t> excluded = {});
  // The weight is the value's low 32 bits.
  static std::int32_t PickWeightedRowLong(const std::vector<std::vector<std::int64_t>>& rows, std::int32_t column,
                                          std::span<const std::int32_t> excluded = {});
  // The weight is the value truncated toward zero (0.9 weighs 0).
  static std::int32_t PickWeightedRowFloat(const std::vector<std::vector<float>>& rows, std::int32_t column,
                                           std::span<const std::int32_t> excluded = {});
  // Up to `count` distinct row indices; asking for more rows than there are gives rows - 1.
  static std::vector<std::int32_t> PickWeightedRowsLong(const std::vector<std::vector<std::int64_t>>& rows,
                                                        std::int32_t column, std::int32_t count);
  // n indices by the alias method with integer thresholds; empty for no weights, n <= 0 or a
  // sum of weights that is not positive.
  static std::vector<std::int32_t> AliasSample(std::span<const std::int32_t> weights, std::int32_t n);

  // `count` distinct values of [0, range), none equal to `skip`, in shuffled order.
  static std::vector<std::int32_t> PickDistinct(std::int32_t count, std::int32_t range, std::int32_t skip);
  // n chances of p; when none came true, one at a uniform index is set.
  static std::vector<bool> RollFlags(std::int32_t n, double p);
  // n slots, each with chance p a uniform element of values, else -1; at least one is filled.
  static std::vector<std::int64_t> RollElements(std::int32_t n, std::span<const std::int64_t> values, double p);

  // A uniform element; an empty container is a caller error: reported, a default value returned.
  template <class Container>
  static typename Container::value_type PickElement(const Container& items) {
    if (items.empty()) {
      ReportEmptyPick();
      return typename Container::value_type{};
    }
    return items[static_cast<std::size_t>(NextBelow(static_cast<std::int32_t>(items.size())))];
  }
  template <class Container>
  static typename Container::value_type PickArrayElement(const Container& items) {
    return PickElement(items);
  }

  // Fisher-Yates from the end: length - 1 draws, the first one for the last position.
  template <class Container>
  static void ShuffleList(Container& items) {
    auto k = static_cast<std::int32_t>(items.size());
    while (k > 1) {
      std::int32_t j = NextBelow(k);
      --k;
      using std::swap;
      swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(j)]);
    }
  }
  template <class Container>
  static void ShuffleArray(Container& items) {
    ShuffleList(items);
  }
  template <class Container>
  static Container ShuffledCopy(const Container& items) {
    Container copy = items;
    ShuffleList(copy);
    return copy;
  }
  template <class Container>
  static Container ShuffledArrayCopy(const Container& items) {
    return ShuffledCopy(items);
  }

 private:
  static void ReportEmptyPick();
};
