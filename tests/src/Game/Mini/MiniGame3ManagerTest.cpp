/*
 * Plays the tower mini game through real room taps and checks the hero's number, its moves over
 * the grid and how a game ends. Most cases write their own tower into the game tables with
 * OpenTower and tap rooms with the fixture's TapRoom, which waits until the tower is ready again
 * or has a result. The last case lets the fixture's bot play towers that are already in the
 * tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MiniGameFixture.h"

namespace {

using Entries = std::vector<std::vector<float>>;
// The two rooms of a floor, each a list of {type, value} entries met from left to right. On floor
// 0 the left list is the hero's own cell and holds just its starting number, as in {{5}}. An empty
// list elsewhere leaves the cell without a room.
struct Floor {
  Entries left;
  Entries right;
};

class MiniGame3ManagerTest : public MiniGameFixture {
 protected:
  // A tower of its own for the case, opened in the frame and ready for taps.
  void OpenTower(const std::vector<Floor>& floors) {
    // The panel is made once, so a case can open several towers in a row. They share the same ids,
    // and each new tower overwrites the rows of the one before.
    if (Panel() == nullptr) MakePanel();
    MiniGameBaseEntity row;
    row.Id = 9000;
    row.Type = 2;
    for (std::size_t i = 0; i < floors.size(); ++i) {
      MiniGameClimbFloorEntity floor;
      floor.Id = 9100 + static_cast<std::int64_t>(i);
      floor.Left = floors[i].left;
      floor.right = floors[i].right;
      Games()->climbFloors[floor.Id] = floor;
      row.Stages.push_back(floor.Id);
    }
    Games()->baseEntities[row.Id] = row;
    Open(row.Id);
    // An ASSERT inside a helper ends only the helper; the case carries on after the call.
    ASSERT_TRUE(WaitTowerReady());
  }
  std::size_t LiveElements(const MiniGame3RoomPanel* room) {
    std::size_t n = 0;
    // Counts by live reference and not by size(), since a slot can outlast the element it referred
    // to.
    for (const auto& e : room->Elements) n += e.Get() != nullptr ? 1 : 0;
    return n;
  }
  float HeroNumber() { return Tower()->heroElement->Value; }
  std::string HeroText() { return Tower()->heroElement->txt->text(); }
};

}  // namespace

TEST_F(MiniGame3ManagerTest, TheHeroTakesTheRoomBesideItAndWinsWhenNoRoomIsLeft) {
  OpenTower({{{{5}}, {{1, 3}}}});
  EXPECT_FLOAT_EQ(HeroNumber(), 5.0f);
  // The hero's own cell counts as a room, so one room to win makes two.
  EXPECT_EQ(Tower()->rooms.size(), 2u);
  TapRoom(Tower()->RoomAt(0, 1));
  EXPECT_FLOAT_EQ(HeroNumber(), 8.0f);
  EXPECT_EQ(Tower()->heroCell, std::make_pair(0, 1));
  EXPECT_TRUE(Tower()->HasResult());
  EXPECT_TRUE(WinShown());
}

TEST_F(MiniGame3ManagerTest, AFloorZeroWithoutLeftStartsTheHeroWithTwo) {
  OpenTower({{{}, {{1, 1}}}});
  EXPECT_FLOAT_EQ(HeroNumber(), 2.0f);
  EXPECT_EQ(HeroText(), "2");
}

// The hero's number after one room, and whether it lives; numbers are exact, texts round up.
TEST_F(MiniGame3ManagerTest, AnEnteredRoomsElementsChangeTheNumberLeftToRight) {
  struct Case {
    const char* name;
    Entries room;
    bool lives;
    float number;
    std::size_t elementsLeft;
  };
  // The hero starts each row with 5. The four operations run 5 + 3 = 8, 8 * 2 = 16, 16 - 4 = 12,
  // 12 / 4 = 3. An element that is dealt with disappears; the boss that wins stays, and so does
  // the enemy behind a deadly subtraction.
  const std::vector<Case> cases = {
      {"an enemy as strong as the hero is beaten and adds its strength", {{10, 5}}, true, 10.0f, 0},
      {"a boss stronger than the hero kills it", {{11, 6}}, false, 5.0f, 1},
      {"all four operations in order", {{1, 3}, {2, 2}, {3, 4}, {4, 4}}, true, 3.0f, 0},
      {"a subtraction to exactly 0 kills, and the rest is never met", {{3, 5}, {1, 10}}, false, 0.0f, 1},
      {"entries without a value and unknown types are skipped", {{1}, {42, 9}, {1, 1}}, true, 6.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second room above keeps a won room from ending the game.
    OpenTower({{{{5}}, c.room}, {{}, {{1, 1}}}});
    TapRoom(Tower()->RoomAt(0, 1));
    EXPECT_EQ(Tower()->HasResult(), !c.lives);
    EXPECT_EQ(ReviveShown(), !c.lives);
    EXPECT_FLOAT_EQ(HeroNumber(), c.number);
    EXPECT_EQ(LiveElements(Tower()->RoomAt(0, 1)), c.elementsLeft);
  }
}

TEST_F(MiniGame3ManagerTest, AHalvedNumberShowsRoundedUpButAnEnemyOfThatTextKillsTheHero) {
  // 5 / 2 is 2.5 and shows as 3, but fights compare the exact number, so an enemy of 3 is the
  // stronger one.
  OpenTower({{{{5}}, {{4, 2}}}, {{}, {{10, 3}}}});
  TapRoom(Tower()->RoomAt(0, 1));
  EXPECT_FLOAT_EQ(HeroNumber(), 2.5f);
  EXPECT_EQ(HeroText(), "3");
  TapRoom(Tower()->RoomAt(1, 1));
  EXPECT_TRUE(Tower()->HasResult());
  EXPECT_TRUE(ReviveShown());
}

TEST_F(MiniGame3ManagerTest, OnlyTheRoomAboveOrBesideTheHeroCanBeEntered) {
  OpenTower({{{{5}}, {{1, 1}}}, {{{1, 1}}, {{1, 1}}}, {{{1, 1}}, {}}});
  TapRoom(Tower()->RoomAt(2, 0));  // two floors up
  TapRoom(Tower()->RoomAt(1, 1));  // diagonally up
  EXPECT_EQ(Tower()->heroCell, std::make_pair(0, 0));
  EXPECT_FLOAT_EQ(HeroNumber(), 5.0f);
  EXPECT_TRUE(Tower()->ready);

  // Up in its own column: the column drops and the hero stays on floor 0.
  TapRoom(Tower()->RoomAt(1, 0));
  EXPECT_EQ(Tower()->heroCell, std::make_pair(0, 0));
  EXPECT_FLOAT_EQ(HeroNumber(), 6.0f);
  EXPECT_NE(Tower()->RoomAt(1, 0), nullptr) << "the third floor's room dropped to the second";
  EXPECT_EQ(Tower()->RoomAt(2, 0), nullptr);
  // The grid already names the dropped room while its picture may still be moving; the position is
  // right only after the drop time.
  StepSeconds(MiniGame3Manager::ColumnDropTime);
  EXPECT_FLOAT_EQ(Tower()->RoomAt(1, 0)->transform()->localPosition().y, Tower()->RoomPosition(1, 0).y);
}

TEST_F(MiniGame3ManagerTest, TheBotFindsTheWinningWayThroughEveryTowerOfTheTables) {
  MakePanel();
  for (const std::int64_t id : {1, 2, 3, 4}) {
    SCOPED_TRACE(id);
    Open(id);
    ASSERT_TRUE(WaitTowerReady());
    SolveTower();
    EXPECT_TRUE(WinShown());
    Panel()->OnClickWin();
    // Lets the panel finish sliding before the next tower is opened in it.
    StepSeconds(MiniGamePanel::SlideTime + 0.1f);
  }
  EXPECT_EQ(wins, 4);
}
