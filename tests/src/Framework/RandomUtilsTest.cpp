/*
 * Checks the random helpers: plain draws, weighted picks, distinct picks, shuffles and rolls. All
 * draws come from one shared stream that the fixture seeds before each test, so the statistical
 * checks give repeatable results. Some tests reseed midway to replay the stream and compare two
 * runs draw by draw. The debug sink collects errors, which lets tests tell a quiet -1 or empty
 * result from one that is reported as a mistake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"

namespace {

class RandomUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a fixed seed the tolerances below either hold on every run or fail on every run.
    RandomUtils::Seed(20260315);
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Error) errors.push_back(text);
    });
  }
  void TearDown() override { DebugUtils::SetSink(nullptr); }

  // Calls draw the given number of times and counts each result. Any negative result goes into the
  // extra bucket at index size, and other results must be below size to stay within the real
  // buckets.
  template <class F>
  static std::vector<int> Histogram(int size, int draws, F draw) {
    std::vector<int> counts(static_cast<std::size_t>(size + 1), 0);  // the last bucket counts -1
    for (int i = 0; i < draws; ++i) {
      int v = draw();
      counts[v < 0 ? static_cast<std::size_t>(size) : static_cast<std::size_t>(v)]++;
    }
    return counts;
  }

  std::vector<std::string> errors;
};

TEST_F(RandomUtilsTest, SeedRestartsTheSharedStream) {
  std::vector<std::int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(RandomUtils::NextBelow(1000));
  RandomUtils::Seed(20260315);
  // The same seed must reproduce all 20 values in the same order.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtils::NextBelow(1000), first[static_cast<std::size_t>(i)]);
}

TEST_F(RandomUtilsTest, BaseDrawsStayInTheirRanges) {
  std::set<std::int32_t> inclusive;
  for (int i = 0; i < 2000; ++i) {
    // Both ends belong to the range, so the set collected over 2000 draws must be exactly -2 to 2.
    auto v = RandomUtils::RangeInclusive(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    inclusive.insert(v);
    auto d = RandomUtils::NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    auto f = RandomUtils::RangeFloat(3.0f, 4.0f);
    ASSERT_GE(f, 3.0f);
    // The upper end is allowed for floats, unlike NextDouble, which must stay below 1.
    ASSERT_LE(f, 4.0f);
    ASSERT_GE(RandomUtils::NextNonNegative(), 0);
    // The full range holds 2^32 values, one more than even an unsigned 32-bit count can express,
    // so the width needs wider arithmetic. The call merely has to return.
    auto wide = RandomUtils::RangeInclusive(std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
    (void)wide;
  }
  EXPECT_EQ(inclusive, (std::set<std::int32_t>{-2, -1, 0, 1, 2}));
  // A chance of zero or less must never succeed and a chance of 1 must never fail, whatever is
  // drawn.
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(RandomUtils::Chance(0.0));
    EXPECT_FALSE(RandomUtils::Chance(-1.0));
    EXPECT_TRUE(RandomUtils::Chance(1.0));
  }
}

TEST_F(RandomUtilsTest, NextExcludingRedrawsOnlyWhileAValueIsFree) {
  const std::vector<std::int32_t> excluded{0, 1, 2};
  // Four values minus the excluded 0, 1 and 2 leave 3 as the one possible result.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomUtils::NextExcluding(4, excluded), 3);
  // As many exclusions as values: the first draw stands, so this cannot loop for ever.
  const std::vector<std::int32_t> all{0, 1};
  for (int i = 0; i < 200; ++i) {
    auto v = RandomUtils::NextExcluding(2, all);
    EXPECT_TRUE(v == 0 || v == 1);
  }
  bool anyLarge = false;
  for (int i = 0; i < 50; ++i) {
    // A bound of 0 means no upper bound here: results are non-negative, and at least one of 50
    // must exceed 1000.
    auto v = RandomUtils::NextExcluding(0);
    EXPECT_GE(v, 0);
    anyLarge = anyLarge || v > 1000;
  }
  EXPECT_TRUE(anyLarge);
}

TEST_F(RandomUtilsTest, WeightedIndexFollowsTheWeights) {
  // No rows or no weight at all gives -1 without an error, as the check at the end confirms.
  EXPECT_EQ(RandomUtils::PickWeightedIndex(std::vector<std::int32_t>{}), -1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(RandomUtils::PickWeightedIndex(std::vector<std::int32_t>{0, 0, 0}), -1);
    EXPECT_EQ(RandomUtils::PickWeightedIndex(std::vector<std::int32_t>{0, 5}), 1);
  }
  // Weights 3, 0 and 2 total 5, so index 0 should come up 3/5 = 0.6 of the time and index 1 never.
  // Bucket 3 counts -1 results, which must not occur while some weight is positive.
  auto counts = Histogram(3, 10000, [] { return RandomUtils::PickWeightedIndex(std::vector<std::int32_t>{3, 0, 2}); });
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[0] / 10000.0, 0.6, 0.03);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RandomUtilsTest, WeightsBeyond32BitsAreRefused) {
  // The total is 2^31, one more than a signed 32-bit integer can hold, so the pick reports an
  // error and returns -1.
  const std::vector<std::int32_t> heavy{std::numeric_limits<std::int32_t>::max(), 1};
  EXPECT_EQ(RandomUtils::PickWeightedIndex(heavy), -1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RandomUtilsTest, WeightedRowPicksReadTheColumnAndSkipExcludedRows) {
  const std::vector<std::vector<std::int32_t>> ints{{9, 1}, {9, 0}, {9, 3}};
  for (int i = 0; i < 100; ++i) {
    // Column 1 gives weights 1, 0 and 3. Row 2 is excluded and row 1 weighs nothing, which leaves
    // row 0 every time.
    auto pick = RandomUtils::PickWeightedRowInt(ints, 1, std::vector<std::int32_t>{2});
    EXPECT_EQ(pick, 0);
    EXPECT_EQ(RandomUtils::PickWeightedRowInt(ints, 0, std::vector<std::int32_t>{0, 1, 2}), -1);
  }
  // 64-bit weights count by their low 32 bits: 2^32 weighs nothing.
  const std::vector<std::vector<std::int64_t>> longs{{std::int64_t{1} << 32}, {(std::int64_t{1} << 32) + 2}};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomUtils::PickWeightedRowLong(longs, 0), 1);
  // Float weights are truncated: 0.9 weighs nothing.
  const std::vector<std::vector<float>> floats{{0.9f}, {1.5f}};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomUtils::PickWeightedRowFloat(floats, 0), 1);
  EXPECT_EQ(RandomUtils::PickWeightedRowLong({}, 0), -1);
  EXPECT_TRUE(errors.empty());
  // A row without the column weighs nothing, and that is reported.
  const std::vector<std::vector<std::int32_t>> ragged{{5}, {}};
  // Row 1 is empty and has no column 0, so row 0 wins with its weight of 5 and one error is
  // logged.
  EXPECT_EQ(RandomUtils::PickWeightedRowInt(ragged, 0), 0);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RandomUtilsTest, SeveralRowsArePickedWithoutRepeats) {
  const std::vector<std::vector<std::int64_t>> rows{{4}, {2}, {7}};
  for (int i = 0; i < 100; ++i) {
    auto two = RandomUtils::PickWeightedRowsLong(rows, 0, 5);  // more than there are: rows - 1
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    // Asking for exactly as many rows as there are is not cut down, so all three indexes come
    // back.
    auto three = RandomUtils::PickWeightedRowsLong(rows, 0, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<std::int32_t>(three.begin(), three.end()), (std::set<std::int32_t>{0, 1, 2}));
  }
  const std::vector<std::vector<std::int64_t>> oneEmpty{{4}, {0}, {7}};
  // Rows 0 and 2 are used up by the first two picks. The third finds no weight left and is filled
  // with -1, so the result keeps the requested size.
  auto picks = RandomUtils::PickWeightedRowsLong(oneEmpty, 0, 3);
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[2], -1);
  EXPECT_EQ(std::set<std::int32_t>(picks.begin(), picks.begin() + 2), (std::set<std::int32_t>{0, 2}));
  EXPECT_TRUE(RandomUtils::PickWeightedRowsLong(rows, 0, 0).empty());
  EXPECT_TRUE(RandomUtils::PickWeightedRowsLong({}, 0, 2).empty());
}

TEST_F(RandomUtilsTest, AliasSampleFollowsTheWeights) {
  auto counts = Histogram(2, 20000, [] { return RandomUtils::AliasSample(std::vector<std::int32_t>{1, 1}, 1)[0]; });
  EXPECT_NEAR(counts[0] / 20000.0, 0.5, 0.02);
  // The weights total 8, which gives the expected shares 1/8 = 0.125, 3/8 = 0.375, 0 and 4/8 =
  // 0.5.
  auto skewed = RandomUtils::AliasSample(std::vector<std::int32_t>{1, 3, 0, 4}, 40000);
  ASSERT_EQ(skewed.size(), 40000u);
  // The mutable counter walks the finished sample once, so the number of draws must not exceed the
  // sample's size.
  auto hist = Histogram(4, 40000, [&, i = 0]() mutable { return skewed[static_cast<std::size_t>(i++)]; });
  EXPECT_EQ(hist[2], 0);
  EXPECT_NEAR(hist[0] / 40000.0, 0.125, 0.01);
  EXPECT_NEAR(hist[1] / 40000.0, 0.375, 0.01);
  EXPECT_NEAR(hist[3] / 40000.0, 0.5, 0.01);
  for (auto v : RandomUtils::AliasSample(std::vector<std::int32_t>{0, 1}, 500)) EXPECT_EQ(v, 1);
  EXPECT_TRUE(RandomUtils::AliasSample(std::vector<std::int32_t>{}, 3).empty());
  EXPECT_TRUE(RandomUtils::AliasSample(std::vector<std::int32_t>{1, 2}, 0).empty());
  // A total weight of zero gives an empty sample here, not a list of -1 as the row picks do.
  EXPECT_TRUE(RandomUtils::AliasSample(std::vector<std::int32_t>{0, 0}, 3).empty());
}

TEST_F(RandomUtilsTest, PickDistinctGivesDistinctValuesAndHonoursSkip) {
  for (int i = 0; i < 200; ++i) {
    auto two = RandomUtils::PickDistinct(2, 12, -1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (auto v : two) EXPECT_TRUE(v >= 0 && v < 12);
    // Asking for 5 values out of 3 is cut down to all three, each once.
    auto all = RandomUtils::PickDistinct(5, 3, -1);
    EXPECT_EQ(std::set<std::int32_t>(all.begin(), all.end()), (std::set<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(all.size(), 3u);
    // Skipping 2 out of four values leaves exactly the three asked for, so the result is fully
    // determined apart from its order.
    auto skipped = RandomUtils::PickDistinct(3, 4, 2);
    EXPECT_EQ(std::set<std::int32_t>(skipped.begin(), skipped.end()), (std::set<std::int32_t>{0, 1, 3}));
  }
  EXPECT_TRUE(errors.empty());
  // Asking for every value while skipping one: the skipped value is still never handed out.
  for (int i = 0; i < 50; ++i) {
    auto v = RandomUtils::PickDistinct(4, 4, 1);
    EXPECT_EQ(std::count(v.begin(), v.end(), 1), 0);
  }
}

TEST_F(RandomUtilsTest, ShuffleRunsFromTheEnd) {
  std::vector<int> items{10, 11, 12, 13, 14};
  RandomUtils::Seed(7);
  RandomUtils::ShuffleList(items);

  // The same swaps by hand: the first draw chooses for the last position.
  std::vector<int> expected{10, 11, 12, 13, 14};
  RandomUtils::Seed(7);
  // For five items k runs from 5 down to 2, which makes four draws. Each draw below k picks the
  // partner of position k - 1, possibly that position itself. A shuffle that ran from the front or
  // drew a different number of times would give another order from the same seed.
  for (int k = 5; k > 1; --k) std::swap(expected[static_cast<std::size_t>(k - 1)], expected[static_cast<std::size_t>(RandomUtils::NextBelow(k))]);
  EXPECT_EQ(items, expected);

  // Every permutation of three turns up, about equally often.
  std::map<std::array<int, 3>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::array<int, 3> a{0, 1, 2};
    RandomUtils::ShuffleArray(a);
    seen[a]++;
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over 6 permutations average 1000 each. The standard deviation is about 29, so
  // 120 allows roughly four of them.
  for (const auto& [perm, count] : seen) EXPECT_NEAR(count, 1000, 120);
}

TEST_F(RandomUtilsTest, ShortShufflesDrawNothing) {
  RandomUtils::Seed(99);
  std::vector<int> one{42};
  std::vector<int> none;
  RandomUtils::ShuffleList(one);
  RandomUtils::ShuffleList(none);
  // This value must equal the first draw after reseeding, which proves that neither shuffle
  // consumed anything from the stream.
  auto afterShuffle = RandomUtils::NextBelow(1 << 30);
  RandomUtils::Seed(99);
  EXPECT_EQ(RandomUtils::NextBelow(1 << 30), afterShuffle);
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST_F(RandomUtilsTest, ShuffledCopiesLeaveTheArgument) {
  const std::vector<std::int64_t> ids{1, 2, 3, 4, 5, 6, 7, 8};
  auto copy = RandomUtils::ShuffledCopy(ids);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Sorting the copy back to the original list shows that no element was lost or doubled.
  std::sort(copy.begin(), copy.end());
  EXPECT_EQ(copy, ids);
  auto arrayCopy = RandomUtils::ShuffledArrayCopy(std::array<int, 4>{1, 2, 3, 4});
  std::sort(arrayCopy.begin(), arrayCopy.end());
  EXPECT_EQ(arrayCopy, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(RandomUtilsTest, RollsFillAtLeastOne) {
  for (int i = 0; i < 100; ++i) {
    // Even a chance of zero leaves exactly one flag set, so callers always get something.
    auto none = RandomUtils::RollFlags(3, 0.0);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 1);
    auto all = RandomUtils::RollFlags(3, 1.0);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 3);
    const std::vector<std::int64_t> values{101, 202};
    auto slots = RandomUtils::RollElements(4, values, 0.0);
    ASSERT_EQ(slots.size(), 4u);
    // Four slots at zero chance keep one forced element and three slots marked -1.
    EXPECT_EQ(std::count(slots.begin(), slots.end(), -1), 3);
    for (auto v : slots) EXPECT_TRUE(v == -1 || v == 101 || v == 202);
    auto full = RandomUtils::RollElements(4, values, 1.0);
    EXPECT_EQ(std::count(full.begin(), full.end(), -1), 0);
  }
}

TEST_F(RandomUtilsTest, ElementsAndJitter) {
  const std::vector<std::string> names{"a", "b", "c"};
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) seen.insert(RandomUtils::PickElement(names));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(RandomUtils::PickArrayElement(std::array<int, 1>{5}), 5);
  // An empty list has nothing to pick, so a default value comes back and one error is logged.
  EXPECT_EQ(RandomUtils::PickElement(std::vector<int>{}), 0);
  EXPECT_EQ(errors.size(), 1u);

  struct Vec {
    float x, y, z;
  };
  for (int i = 0; i < 200; ++i) {
    // The first spread applies to x and the second to y: 10 ± 2 and 20 ± 0.5. z must come back
    // unchanged.
    Vec v = RandomUtils::Jitter(Vec{10.0f, 20.0f, 30.0f}, 2.0f, 0.5f);
    EXPECT_TRUE(v.x >= 8.0f && v.x <= 12.0f);
    EXPECT_TRUE(v.y >= 19.5f && v.y <= 20.5f);
    EXPECT_EQ(v.z, 30.0f);
  }
}

}  // namespace
