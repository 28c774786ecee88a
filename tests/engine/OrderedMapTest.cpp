/*
 * Checks that an OrderedMap with string keys iterates in insertion order while lookups by key stay
 * right through erases, overwrites and returning keys. Each case builds its own maps, and the
 * order is read by iterating through KeysOf or from the map's own Keys().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/OrderedMap.h"

using Engine::OrderedMap;

namespace {

std::vector<std::string> KeysOf(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

}  // namespace

// Erasing in the middle shifts the later entries; every lookup must still find its own value.
TEST(OrderedMapTest, EraseKeepsTheOrderAndTheIndexOfTheRest) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
  EXPECT_TRUE(map.Erase("b"));
  EXPECT_FALSE(map.Erase("b"));
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d", "e"}));
  for (const auto& [key, value] : map) {
    ASSERT_NE(map.Find(key), nullptr) << key;
    EXPECT_EQ(*map.Find(key), value) << key;
  }
  // Takes one entry from each end. Only c and d remain, so d, which began at position 3, must now
  // be found at position 1.
  EXPECT_TRUE(map.Erase("a"));
  EXPECT_TRUE(map.Erase("e"));
  EXPECT_EQ(map.At("d"), 4);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(map.Contains("b"));
}

TEST(OrderedMapTest, NewKeysGoLastAndOverwritesStayInPlace) {
  OrderedMap<std::string, int> map;
  map.Set("x", 1);
  map.Set("y", 2);
  map.Set("x", 10);  // stays first
  EXPECT_FALSE(map.Insert("y", 20));
  EXPECT_EQ(map.At("y"), 2);
  // Indexing an absent key adds it with a zero value, so z ends at 3.
  map["z"] += 3;
  map.Erase("x");
  map.Set("x", 11);  // back after an erase: now last
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"y", "z", "x"}));
  EXPECT_EQ(map.At("z"), 3);
  EXPECT_EQ(map.At("x"), 11);
  int out = 0;
  EXPECT_TRUE(map.TryGetValue("x", out));
  EXPECT_EQ(out, 11);
  EXPECT_FALSE(map.TryGetValue("missing", out));
  EXPECT_THROW(map.At("missing"), std::out_of_range);
}

TEST(OrderedMapTest, EqualityDependsOnOrder) {
  OrderedMap<std::string, int> ab{{"a", 1}, {"b", 2}};
  OrderedMap<std::string, int> ba{{"b", 2}, {"a", 1}};
  EXPECT_FALSE(ab == ba);
  // Erasing and setting b turns the order b, a into a, b, which then matches.
  ba.Erase("b");
  ba.Set("b", 2);
  EXPECT_TRUE(ab == ba);
  ab.Clear();
  EXPECT_TRUE(ab.empty());
  EXPECT_EQ(ab.Find("a"), nullptr);
}
