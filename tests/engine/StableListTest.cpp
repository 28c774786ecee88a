// The list walked by the frame loop while hooks add and remove its items.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/StableList.h"

namespace {

struct Item {
  int value = 0;
  bool gone = false;
  std::size_t index = 0;
};
struct IsGone {
  bool operator()(const Item* i) const { return i->gone; }
};
struct Moved {
  void operator()(Item* i, std::size_t index) const { i->index = index; }
};
using List = Engine::StableList<Item*, IsGone, Moved>;

TEST(StableListTest, WalkSkipsWhatGoesAndLeavesWhatComesForTheNextWalk) {
  std::vector<Item> items(4);
  std::vector<Item> late(1, Item{99});
  List list;
  for (int i = 0; i < 4; ++i) {
    items[i].value = i;
    items[i].index = list.Add(&items[i]);
  }
  std::vector<int> seen;
  list.ForEach([&](Item* i) {
    seen.push_back(i->value);
    if (i->value == 0) {
      items[2].gone = true;  // a later one goes: not visited
      list.NoteGone();
      late[0].index = list.Add(&late[0]);  // a new one: not visited by this walk
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));
  ASSERT_EQ(list.size(), 4u);  // compacted once the walk ended
  EXPECT_EQ(items[3].index, 2u);
  EXPECT_EQ(late[0].index, 3u);

  seen.clear();
  {
    List::Hold hold(list);
    items[0].gone = true;
    list.NoteGone();
    EXPECT_EQ(list.size(), 4u);  // held: nothing moves yet
  }
  list.ForEach([&](Item* i) { seen.push_back(i->value); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 99}));
  EXPECT_EQ(items[1].index, 0u);
}

// Removals outside a walk leave holes, every index still pointing at its own item, until the
// owner compacts once for the whole batch.
TEST(StableListTest, RemovalsOutsideAWalkWaitForOneCompaction) {
  std::vector<Item> items(5);
  List list;
  for (int i = 0; i < 5; ++i) {
    items[i].value = i;
    items[i].index = list.Add(&items[i]);
  }
  for (int i : {0, 2, 3}) {
    items[i].gone = true;
    list.NoteGone();
  }
  ASSERT_EQ(list.size(), 5u);
  for (const Item& item : items) EXPECT_EQ(list[item.index], &item);

  list.Compact();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[items[1].index], &items[1]);
  EXPECT_EQ(list[items[4].index], &items[4]);
  EXPECT_EQ(items[4].index, 1u);
}

// Single removals under a Hold (a kill, a stop) must not each cost a compaction of the whole
// list: the holes wait for the next walk, or for a Hold's end once they are half the list.
TEST(StableListTest, AHoldCompactsOnlyOnceHolesAreHalfTheList) {
  std::vector<Item> items(6);
  List list;
  for (int i = 0; i < 6; ++i) {
    items[i].value = i;
    items[i].index = list.Add(&items[i]);
  }
  auto removeHeld = [&](int i) {
    List::Hold hold(list);
    items[i].gone = true;
    list.NoteGone();
  };
  removeHeld(1);
  removeHeld(4);
  EXPECT_EQ(list.size(), 6u);
  for (const Item& item : items) EXPECT_EQ(list[item.index], &item);
  removeHeld(5);  // three holes of six
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(items[3].index, 2u);

  removeHeld(0);
  EXPECT_EQ(list.size(), 3u);
  std::vector<int> seen;
  list.ForEach([&](Item* i) { seen.push_back(i->value); });
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
  EXPECT_EQ(list.size(), 2u) << "a walk's end compacts whatever the holes";
}

}  // namespace
