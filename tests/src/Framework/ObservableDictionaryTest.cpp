/*
 * Checks which change notice each dictionary operation raises, what the map holds afterwards and
 * in which order it iterates. The fixture subscribes one handler that records notices and a debug
 * sink that records warnings, and tests compare these lists with the expected ones. Filling the
 * map raises notices too, so tests clear the list between preparation and the operation under
 * test. The remaining tests cover missing keys, subscriber handling, copying and insertion order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Common/ObservableDictionary.h"
#include "Framework/Utils/DebugUtils.h"

using Framework::DictionaryChangedType;
using Map = Framework::ObservableDictionary<std::int64_t, std::int32_t>;

namespace {

// Defaulted equality lets whole notice lists be compared in one step, order included.
struct Notice {
  DictionaryChangedType Type;
  std::int64_t Key;
  std::int32_t Value;
  bool operator==(const Notice&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints the fields; the enum is shown
// by its number.
std::ostream& operator<<(std::ostream& os, const Notice& n) {
  return os << "{" << static_cast<int>(n.Type) << ", " << n.Key << ", " << n.Value << "}";
}

// Copies the pairs in iteration order, so comparing the result checks the order as well as the
// content.
std::vector<std::pair<std::int64_t, std::int32_t>> Contents(const Map& map) {
  return {map.begin(), map.end()};
}

class ObservableDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map.Subscribe([this](const Map& sender, const Map::EventArgs& e) {
      // The sender must be the very map subscribed to, which would also expose a handler carried
      // over to a copy.
      EXPECT_EQ(&sender, &map);
      notices.push_back({e.ChangeType, e.Key, e.Value});
    });
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Warning) warnings.push_back(text);
    });
  }
  // The sink captures this fixture, so it must be removed before the fixture goes away.
  void TearDown() override { DebugUtils::SetSink(nullptr); }

  Map map;
  std::vector<Notice> notices;
  std::vector<std::string> warnings;
};

// Before is added pair by pair, Operation runs once, and Expected and After describe the notices
// and the ordered content that result.
struct OperationCase {
  const char* Name;
  std::vector<std::pair<std::int64_t, std::int32_t>> Before;
  std::function<void(Map&)> Operation;
  std::vector<Notice> Expected;
  std::vector<std::pair<std::int64_t, std::int32_t>> After;
};

}  // namespace

TEST_F(ObservableDictionaryTest, EachOperationRaisesAtMostOneNotice) {
  using T = DictionaryChangedType;
  // Setting a present key raises Update even if the value is unchanged. Clear and ReplaceAll speak
  // for the whole map, so they raise one notice with key and value 0, however many pairs are
  // involved, and do so for an empty map or an empty source as well.
  const std::vector<OperationCase> cases = {
      {"Add new key", {{1, 10}}, [](Map& m) { m.Add(2, 20); }, {{T::Add, 2, 20}}, {{1, 10}, {2, 20}}},
      {"Remove present", {{1, 10}, {2, 20}}, [](Map& m) { EXPECT_TRUE(m.Remove(1)); }, {{T::Remove, 1, 10}}, {{2, 20}}},
      {"Remove absent", {{1, 10}}, [](Map& m) { EXPECT_FALSE(m.Remove(9)); }, {}, {{1, 10}}},
      {"Set new key", {{1, 10}}, [](Map& m) { m.Set(3, 30); }, {{T::Add, 3, 30}}, {{1, 10}, {3, 30}}},
      {"Set present key", {{1, 10}}, [](Map& m) { m.Set(1, 11); }, {{T::Update, 1, 11}}, {{1, 11}}},
      {"Set present key to its own value", {{1, 10}}, [](Map& m) { m.Set(1, 10); }, {{T::Update, 1, 10}}, {{1, 10}}},
      {"Clear", {{1, 10}, {2, 20}}, [](Map& m) { m.Clear(); }, {{T::Clear, 0, 0}}, {}},
      {"Clear of an empty map", {}, [](Map& m) { m.Clear(); }, {{T::Clear, 0, 0}}, {}},
      {"ReplaceAll with pairs",
       {{1, 10}},
       [](Map& m) { m.ReplaceAll(Map::Map{{7, 70}, {5, 50}, {6, 60}}); },
       {{T::Init, 0, 0}},
       {{7, 70}, {5, 50}, {6, 60}}},
      {"ReplaceAll with nothing", {{1, 10}}, [](Map& m) { m.ReplaceAll(Map::Map{}); }, {{T::Init, 0, 0}}, {}},
      {"ReplaceAll with itself", {{1, 10}}, [](Map& m) { m.ReplaceAll(m); }, {{T::Init, 0, 0}}, {{1, 10}}},
      {"Get of a missing key", {{1, 10}}, [](Map& m) { EXPECT_EQ(m.Get(5), 0); }, {}, {{1, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    map.ReplaceAll(Map::Map{});
    for (const auto& [k, v] : c.Before) map.Add(k, v);
    // Drops the notices raised by emptying and refilling the map, leaving those of the operation
    // itself.
    notices.clear();
    c.Operation(map);
    EXPECT_EQ(notices, c.Expected);
    EXPECT_EQ(Contents(map), c.After);
  }
}

TEST_F(ObservableDictionaryTest, AddOfAPresentKeyThrowsAndChangesNothing) {
  map.Add(1, 10);
  notices.clear();
  // The throw must come before any change: the value stays 10, not 99, and no notice goes out.
  EXPECT_THROW(map.Add(1, 99), std::invalid_argument);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(map.Get(1), 10);
  EXPECT_EQ(map.Count(), 1u);
}

TEST_F(ObservableDictionaryTest, MissingKeyReadWarnsWithKeyAndDefaultAndDoesNotAdd) {
  // Unlike std::map, the index operator here returns a default for a missing key without inserting
  // it.
  EXPECT_EQ(map[42], 0);
  EXPECT_FALSE(map.ContainsKey(42));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("42"), std::string::npos);
  EXPECT_NE(warnings[0].find("'0'"), std::string::npos);

  // The sink is shared by dictionaries of every type, so these three reads bring the warnings from
  // 1 to 4.
  Framework::ObservableDictionary<std::int32_t, Engine::DateTime> times;
  EXPECT_EQ(times.Get(3), Engine::DateTime::MinValue());
  Framework::ObservableDictionary<std::int64_t, std::vector<std::int64_t>> arrays;
  EXPECT_TRUE(arrays.Get(3).empty());
  Framework::ObservableDictionary<std::string, std::int32_t> texts;
  EXPECT_EQ(texts.Get("2026_1"), 0);
  EXPECT_EQ(warnings.size(), 4u);
  EXPECT_TRUE(notices.empty());
}

TEST_F(ObservableDictionaryTest, RemoveKeepsTheOrderOfTheRestAndReAddGoesLast) {
  // The keys start as 5, 3, 9, 1; removing 3 leaves 5, 9, 1, and setting it again appends it at
  // the end.
  for (std::int64_t k : {5, 3, 9, 1}) map.Add(k, static_cast<std::int32_t>(k * 10));
  map.Remove(3);
  map.Set(3, 33);
  EXPECT_EQ(map.Keys(), (std::vector<std::int64_t>{5, 9, 1, 3}));
}

TEST_F(ObservableDictionaryTest, ClearHandlersSilencesUntilSomeoneSubscribesAgain) {
  // Drops the fixture's own handler, so the five changes below leave the notice list empty.
  map.ClearHandlers();
  map.Add(1, 1);
  map.Set(1, 2);
  map.Remove(1);
  map.Clear();
  map.ReplaceAll(Map::Map{{2, 2}});
  EXPECT_TRUE(notices.empty());

  int count = 0;
  map.Subscribe([&](const Map&, const Map::EventArgs&) { ++count; });
  // Key 2 is still present from the ReplaceAll, so this is an update and reaches the new handler
  // once.
  map.Set(2, 3);
  EXPECT_EQ(count, 1);
}

TEST_F(ObservableDictionaryTest, SubscribersAreMulticastAndUnsubscribedByToken) {
  int second = 0;
  auto token = map.Subscribe([&](const Map&, const Map::EventArgs&) { ++second; });
  map.Add(1, 1);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(second, 1);

  map.Unsubscribe(token);
  map.Unsubscribe(token);  // not attached any more: nothing happens
  map.Unsubscribe(12345);
  map.Add(2, 2);
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(second, 1);
}

TEST_F(ObservableDictionaryTest, ACopyCarriesTheContentButNotTheSubscribers) {
  map.Add(1, 10);
  notices.clear();
  Map copy(map);
  // Both changes to the copy must leave the source's value at 10 and must not reach the source's
  // subscriber.
  copy.Set(1, 11);
  copy.Add(2, 20);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(map.Get(1), 10);
  EXPECT_EQ(Contents(copy), (std::vector<std::pair<std::int64_t, std::int32_t>>{{1, 11}, {2, 20}}));
}

TEST_F(ObservableDictionaryTest, ConstructionFromASourceKeepsItsOrder) {
  // The keys are deliberately out of numeric order, so a sorting container would fail here.
  Map built(Map::Map{{4, 1}, {2, 2}, {8, 3}});
  EXPECT_EQ(built.Keys(), (std::vector<std::int64_t>{4, 2, 8}));
}
