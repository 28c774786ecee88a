/*
 * Turns one shared 64-bit Mersenne Twister stream into integers, fractions, weighted picks,
 * samples and shuffles. Integer draws go through Below and fractional ones through NextDouble, and
 * both advance the same generator, so adding, removing or reordering a draw shifts what later
 * calls return for a given seed. The weighted row picks reduce a table column to a flat list of
 * 32-bit weights and hand it to PickWeightedIndex, so row index and weight index stay the same
 * number. Failed picks come back as -1 or an empty list.
 */
#include "Framework/Utils/RandomUtils.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <numeric>

#include <fmt/format.h>

#include "Framework/Utils/DebugUtils.h"

namespace {

constexpr std::int32_t kAliasScale = 1'000'000;

RandomUtils::Generator& SharedGenerator() {
  // Built on first use. Two draws from the device fill the upper and lower halves of the 64-bit
  // seed.
  static RandomUtils::Generator generator{[] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }()};
  return generator;
}

// Uniform in [0, bound) for bound > 0: rejection of the top remainder keeps it unbiased.
std::uint64_t Below(std::uint64_t bound) {
  auto& g = SharedGenerator();
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // This is 2^64 mod bound, written so that it fits 64 bits. For bound 10 it is (5 + 1) % 10 = 6,
  // so the top 6 values are drawn again and each remainder is equally likely; for a power of two
  // it is 0 and nothing is rejected.
  const std::uint64_t rejected = (max % bound + 1) % bound;
  std::uint64_t x = g();
  while (x > max - rejected) x = g();
  return x % bound;
}

bool Contains(std::span<const std::int32_t> list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class Weight>
std::int32_t PickRow(const std::vector<std::vector<Weight>>& rows, std::int32_t column,
                     std::span<const std::int32_t> excluded, std::int32_t (*toWeight)(Weight)) {
  if (rows.empty()) return -1;
  // Excluded rows and rows without the column keep weight 0 instead of being left out, so the
  // index picked is still the row's index in the table.
  std::vector<std::int32_t> weights(rows.size(), 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (Contains(excluded, static_cast<std::int32_t>(i))) continue;
    if (column < 0 || static_cast<std::size_t>(column) >= rows[i].size()) {
      DebugUtils::LogError(fmt::format("Weighted row pick: row {} has no column {}", i, column));
      continue;
    }
    weights[i] = toWeight(rows[i][static_cast<std::size_t>(column)]);
  }
  return RandomUtils::PickWeightedIndex(weights);
}

std::int32_t IntWeight(std::int32_t v) { return v; }
// Going through the unsigned type keeps the low 32 bits: 2^32 + 5 weighs 5.
std::int32_t LongWeight(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t FloatWeight(float v) {
  // Truncation toward zero; values no int holds are clamped rather than undefined.
  if (!(v == v)) return 0;
  // As a float this constant rounds to 2^31, which no int32 holds, so the test must include
  // equality. The largest float below it is 2147483520 and converts exactly.
  if (v >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

void RandomUtils::Seed(std::uint64_t seed) { SharedGenerator().seed(seed); }

RandomUtils::Generator& RandomUtils::Shared() { return SharedGenerator(); }

std::int32_t RandomUtils::NextNonNegative() {
  // The bound itself is excluded, so 2^31 - 1 is never returned.
  return static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t RandomUtils::NextBelow(std::int32_t n) {
  if (n <= 0) return 0;
  return static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(n)));
}

std::int32_t RandomUtils::NextRange(std::int32_t a, std::int32_t b) {
  if (b <= a) return a;
  // Widened before subtracting, because the distance between two 32-bit values can reach 2^32 - 1.
  auto span = static_cast<std::uint64_t>(std::int64_t{b} - a);
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>(Below(span)));
}

// Dropping 11 bits leaves 53, as many as a double holds exactly, and the largest result is 1 -
// 2^-53, never 1.
double RandomUtils::NextDouble() { return static_cast<double>(SharedGenerator()() >> 11) * 0x1.0p-53; }

std::int32_t RandomUtils::NextExcluding(std::int32_t n, std::span<const std::int32_t> excluded) {
  // With n <= 0 the loop below never redraws, since no list has a size under n, and the first draw
  // is returned even if it is excluded.
  auto draw = [n] { return n > 0 ? NextBelow(n) : NextNonNegative(); };
  std::int32_t value = draw();
  // Fewer than n excluded entries always leave a free value, so this loop ends.
  while (static_cast<std::int64_t>(excluded.size()) < n && Contains(excluded, value)) value = draw();
  return value;
}

// Takes one draw whatever p is. As the draw lies in [0, 1), p <= 0 never succeeds and p >= 1
// always does.
bool RandomUtils::Chance(double p) { return NextDouble() < p; }

std::int32_t RandomUtils::RangeInclusive(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(std::int64_t{max} - min + 1);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Below(span)));
}

float RandomUtils::RangeFloat(float min, float max) {
  double u = NextDouble();
  // The arithmetic is in double, so max - min cannot overflow. Narrowing to float may round up, so
  // the result can equal max.
  return static_cast<float>(double{min} + u * (double{max} - double{min}));
}

std::int32_t RandomUtils::PickWeightedIndex(std::span<const std::int32_t> weights) {
  if (weights.empty()) return -1;
  std::int64_t sum = 0;
  for (std::int32_t w : weights) sum += w;
  // The draw below takes a 32-bit bound, and a larger sum would wrap in the cast and distort the
  // odds.
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min()) {
    DebugUtils::LogError(fmt::format("Weighted pick refused: the weights sum to {}, beyond 32 bits", sum));
    return -1;
  }
  // Walks the weights until the draw is used up. With {2, 0, 3} the sum is 5: draws 0 and 1 give
  // index 0, and draws 2 to 4 give index 2. A zero weight cannot turn r negative, so it is never
  // picked, and if all weights are 0 the walk ends with -1 after using one draw.
  std::int64_t r = NextExcluding(static_cast<std::int32_t>(sum));
  for (std::size_t i = 0; i < weights.size(); ++i) {
    r -= weights[i];
    if (r < 0) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::int32_t RandomUtils::PickWeightedRowInt(const std::vector<std::vector<std::int32_t>>& rows, std::int32_t column,
                                             std::span<const std::int32_t> excluded) {
  return PickRow(rows, column, excluded, &IntWeight);
}

std::int32_t RandomUtils::PickWeightedRowLong(const std::vector<std::vector<std::int64_t>>& rows,
                                              std::int32_t column, std::span<const std::int32_t> excluded) {
  return PickRow(rows, column, excluded, &LongWeight);
}

std::int32_t RandomUtils::PickWeightedRowFloat(const std::vector<std::vector<float>>& rows, std::int32_t column,
                                               std::span<const std::int32_t> excluded) {
  return PickRow(rows, column, excluded, &FloatWeight);
}

std::vector<std::int32_t> RandomUtils::PickWeightedRowsLong(const std::vector<std::vector<std::int64_t>>& rows,
                                                            std::int32_t column, std::int32_t count) {
  // Asking for more rows than there are gives one fewer than the rows, as the game has always had it.
  if (static_cast<std::int64_t>(rows.size()) < count) count = static_cast<std::int32_t>(rows.size()) - 1;
  // Prefilled with -1 because the whole list is passed as the exclusions on each pick, and -1
  // matches no row index.
  std::vector<std::int32_t> picks(static_cast<std::size_t>(std::max(count, 0)), -1);
  for (auto& pick : picks) {
    // The picks so far are the excluded rows; the -1 entries exclude nothing.
    pick = PickWeightedRowLong(rows, column, picks);
    // No weight is left to pick from. The remaining entries stay -1, so the list keeps its length
    // and callers must expect such a tail.
    if (pick == -1) break;
  }
  return picks;
}

std::vector<std::int32_t> RandomUtils::AliasSample(std::span<const std::int32_t> weights, std::int32_t n) {
  if (weights.empty() || n <= 0) return {};
  const std::size_t count = weights.size();
  std::int64_t sum = 0;
  for (std::int32_t w : weights) sum += w;
  if (sum <= 0) {
    DebugUtils::LogError(fmt::format("Alias sampling refused: the weights sum to {}", sum));
    return {};
  }
  // Scales the weights so that their mean is 1. Each index then owns one column of height 1, and
  // those above 1 fill up those below.
  std::vector<double> q(count);
  for (std::size_t i = 0; i < count; ++i)
    q[i] = static_cast<double>(count) * static_cast<double>(weights[i]) / static_cast<double>(sum);

  std::deque<std::size_t> small;
  std::deque<std::size_t> large;
  for (std::size_t i = 0; i < count; ++i) (q[i] < 1.0 ? small : large).push_back(i);

  std::vector<std::int32_t> threshold(count, kAliasScale);
  std::vector<std::size_t> alias(count);
  std::iota(alias.begin(), alias.end(), std::size_t{0});
  while (!small.empty() && !large.empty()) {
    std::size_t s = small.front();
    small.pop_front();
    std::size_t g = large.front();
    large.pop_front();
    // With weights {1, 3}, q is {0.5, 1.5}. Column 0 keeps itself below 500000 and otherwise
    // yields 1, and q[1] drops to 1.0. Index 0 thus comes up in half of one column out of two, a
    // quarter of the time.
    threshold[s] = static_cast<std::int32_t>(q[s] * kAliasScale);
    alias[s] = g;
    q[g] = q[g] - (1.0 - q[s]);
    (q[g] < 1.0 ? small : large).push_back(g);
  }
  // Whatever is left in either queue keeps itself with certainty.
  for (std::size_t i : small) threshold[i] = kAliasScale, alias[i] = i;
  // The roll below stays under kAliasScale, so a threshold equal to it never reaches the alias.
  for (std::size_t i : large) threshold[i] = kAliasScale, alias[i] = i;

  std::vector<std::int32_t> result;
  result.reserve(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) {
    // Each sample costs two draws, a column and then a roll against its threshold, however many
    // weights there are.
    auto i = static_cast<std::size_t>(NextBelow(static_cast<std::int32_t>(count)));
    std::int32_t c = NextBelow(kAliasScale);
    result.push_back(static_cast<std::int32_t>(c >= threshold[i] ? alias[i] : i));
  }
  return result;
}

std::vector<std::int32_t> RandomUtils::PickDistinct(std::int32_t count, std::int32_t range, std::int32_t skip) {
  std::vector<std::int32_t> values(static_cast<std::size_t>(std::max(range, 0)));
  std::iota(values.begin(), values.end(), 0);
  ShuffleList(values);
  // A negative range gives an empty list above and a negative count here, so the loop does not
  // run.
  count = std::min(count, range);
  std::vector<std::int32_t> picked;
  std::size_t cursor = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    // The values are distinct, so `skip` turns up at most once and a single step past it is
    // enough. Shuffled {4, 2, 0, 1, 3} with count 3 and skip 2 gives 4, 0, 1.
    if (cursor < values.size() && values[cursor] == skip) ++cursor;
    // Only reached when a caller asks for every value while skipping one: never hand out `skip`.
    if (cursor >= values.size()) {
      DebugUtils::LogError(fmt::format("Distinct pick: {} values of {} asked while skipping {}", count, range, skip));
      break;
    }
    picked.push_back(values[cursor++]);
  }
  return picked;
}

std::vector<bool> RandomUtils::RollFlags(std::int32_t n, double p) {
  std::vector<bool> flags(static_cast<std::size_t>(std::max(n, 0)), false);
  bool any = false;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // Chance is called for every slot, even after one came true, so this loop always uses n draws.
    flags[i] = Chance(p);
    any = any || flags[i];
  }
  // The extra draw happens only when no flag was set; p = 0 therefore gives exactly one true flag.
  if (!any && !flags.empty()) flags[static_cast<std::size_t>(NextBelow(n))] = true;
  return flags;
}

std::vector<std::int64_t> RandomUtils::RollElements(std::int32_t n, std::span<const std::int64_t> values, double p) {
  std::vector<std::int64_t> slots(static_cast<std::size_t>(std::max(n, 0)), -1);
  if (values.empty()) {
    ReportEmptyPick();
    return slots;
  }
  auto element = [&values] { return values[static_cast<std::size_t>(NextBelow(static_cast<std::int32_t>(values.size())))]; };
  for (auto& slot : slots) slot = Chance(p) ? element() : -1;
  // A slot counts as filled when its value is 0 or more. all_of is true for an empty list, hence
  // the second test before a slot is indexed.
  bool allNegative = std::all_of(slots.begin(), slots.end(), [](std::int64_t v) { return v < 0; });
  if (allNegative && !slots.empty()) {
    auto index = static_cast<std::size_t>(NextBelow(n));
    slots[index] = element();
  }
  return slots;
}

// Defined here so that the PickElement template in the header can report without including
// DebugUtils.h.
void RandomUtils::ReportEmptyPick() { DebugUtils::LogError("Random pick from an empty list"); }
