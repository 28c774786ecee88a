/*
 * Checks the pipe board's logic alone, without a scene: which column the water leaves by, where it
 * came in, and which turns solve a board. Cases draw boards as rows of characters, which Board()
 * turns into tiles with openings and a rotation. Water enters through a top tile that opens up and
 * leaves through a bottom tile that opens down; rows and columns count from 1, and an outlet of -1
 * means that no water gets through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Mini/MiniGame4Board.h"

namespace {

using D = MiniGame4Dir;
// Openings at rotation 0. The last argument of SetTile is the number of clockwise quarter turns on
// top of that, so a corner of up and right becomes right and down at 1 and down and left at 2.
const std::vector<D> kStraight = {D::Up, D::Down};
const std::vector<D> kCorner = {D::Up, D::Right};
const std::vector<D> kCross = {D::Left, D::Up, D::Right, D::Down};

// A board from rows of tile codes: '|' straight upright, '-' straight lying, 'L' corner up and
// right, 'r' corner down and right, '7' corner left and down, '+' cross, '.' a hole.
MiniGame4Board Board(const std::vector<std::string>& rows) {
  // The side length comes from the number of rows alone. Rows may be shorter than that, as in
  // {"-", "|"}, and the cells they do not name stay holes.
  MiniGame4Board board(static_cast<std::int32_t>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const auto row = static_cast<std::int32_t>(r) + 1;
      const auto col = static_cast<std::int32_t>(c) + 1;
      switch (rows[r][c]) {
        case '|': board.SetTile(row, col, kStraight, 0); break;
        case '-': board.SetTile(row, col, kStraight, 1); break;
        case 'L': board.SetTile(row, col, kCorner, 0); break;
        case 'r': board.SetTile(row, col, kCorner, 1); break;
        case '7': board.SetTile(row, col, kCorner, 2); break;
        case '+': board.SetTile(row, col, kCross, 0); break;
        default: break;
      }
    }
  }
  return board;
}

}  // namespace

TEST(MiniGame4BoardTest, WaterRunsOnlyWhereBothTilesOpenTowardEachOther) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t outlet;
  };
  // Two rows differ by one corner: in "L-7" the last tile opens left and takes the water down
  // column 3, while in "L-r" it opens right and down, so the lying pipe runs against a closed
  // side.
  const std::vector<Case> cases = {
      {"a straight pipe down the middle", {"-|-", "-|-", "-|-"}, 2},
      {"two outlets: the leftmost counts", {"|.|", "|.|", "|.|"}, 1},
      {"a lying tile in the top row lets nothing in", {"-", "|"}, -1},
      {"a hole stops the water", {"|-", ".-"}, -1},
      {"a turn to the right and down again", {"L-r", "---", "--|"}, -1},
      {"through a corner that opens right into a lying pipe", {"L-7", "--|", "--|"}, 3},
      {"crosses carry the water every way", {"+--", "+++", "--+"}, 3},
      {"a bottom tile that does not open down keeps it in", {"|", "L"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Board(c.rows).OutletColumn(), c.outlet);
  }
}

TEST(MiniGame4BoardTest, ACrossConnectsInEveryRotationAndATurnMovesEachOpeningClockwise) {
  MiniGame4Board board = Board({"+"});
  for (int turn = 0; turn < 4; ++turn) {
    EXPECT_EQ(board.OutletColumn(), 1);
    board.Turn(1, 1);
  }
  MiniGame4Board corner = Board({"L"});
  corner.Turn(1, 1);  // up and right become right and down
  EXPECT_TRUE(corner.Connects(1, 1, D::Right));
  EXPECT_TRUE(corner.Connects(1, 1, D::Down));
  EXPECT_FALSE(corner.Connects(1, 1, D::Up));
}

TEST(MiniGame4BoardTest, TracingBackFindsTheInletOfTheOutletsWater) {
  MiniGame4Board board = Board({"|.|", "|.|", "|.|"});
  // The direction is the side by which the water leaves the given tile. Columns 1 and 3 both carry
  // water, so each outlet must lead back to its own inlet and not to the leftmost one.
  EXPECT_EQ(board.TraceBack(3, 3, D::Down), (MiniGame4Board::Cell{1, 3}));
  EXPECT_EQ(board.TraceBack(3, 1, D::Down), (MiniGame4Board::Cell{1, 1}));
  EXPECT_FALSE(board.TraceBack(3, 2, D::Down).has_value()) << "a hole has no inlet";
  // A one-tile upright pipe is its own inlet and outlet: two turns leave it solved.
  MiniGame4Board one = Board({"|"});
  ASSERT_EQ(one.TraceBack(1, 1, D::Down), (MiniGame4Board::Cell{1, 1}));
  one.Turn(1, 1);
  one.Turn(1, 1);
  EXPECT_EQ(one.OutletColumn(), 1);
}

TEST(MiniGame4BoardTest, TheSolvingTurnsLayAPipeWithTheFewestTaps) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t taps;  // -1: none can be laid
  };
  // In the zig-zag, the tiles need up-right, left-down, up-left and right-down along the path.
  // From right-down that is 3 + 1 + 2 + 0 = 6 taps, and the mirrored path costs the same.
  const std::vector<Case> cases = {
      {"one lying tile in a column of upright ones", {"-.", "|.", "|."}, 1},
      {"every tile lying", {"--", "--"}, 2},
      {"corners only: a zig-zag", {"rr", "rr"}, 6},
      {"only holes below", {"||", ".."}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniGame4Board board = Board(c.rows);
    const auto turns = board.SolvingTurns();
    if (c.taps < 0) {
      EXPECT_FALSE(turns.has_value());
      // Skips the rest, which would read an empty optional.
      continue;
    }
    ASSERT_TRUE(turns.has_value());
    std::int32_t taps = 0;
    // The turns are played on the very board they were worked out from; the sum checks the cost,
    // and the outlet checks that they really solve it.
    for (const auto& [cell, n] : *turns) {
      taps += n;
      for (std::int32_t i = 0; i < n; ++i) board.Turn(cell.first, cell.second);
    }
    EXPECT_EQ(taps, c.taps);
    EXPECT_GE(board.OutletColumn(), 1) << "the turns solve it";
  }
}
