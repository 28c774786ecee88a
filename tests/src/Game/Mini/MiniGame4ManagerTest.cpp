/*
 * Runs the pipe mini game in its panel: the countdown, the end sequence after a solved board, and
 * the refusal of taps. OpenBoard waits until the board runs and no tile is turning, because taps
 * count only in that state. Cases then tap tiles or set the manager's state directly, step the
 * clock and compare the tiles with the plain board that Shape() gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "MiniGameFixture.h"

namespace {

class MiniGame4ManagerTest : public MiniGameFixture {
 protected:
  void OpenBoard(std::int64_t id = 11) {
    MakePanel();
    Open(id);
    ASSERT_TRUE(WaitPipesRunning());
  }
  std::string Shown() { return Pipes()->restTimeTxt->text(); }
  bool Pulsing() { return Pipes()->restTimeScale->enabled(); }
};

}  // namespace

TEST_F(MiniGame4ManagerTest, TheCountdownShowsWholeSecondsAndPulsesBelowTen) {
  // OpenBoard is not used here, as it would return only once the clock runs, too late to see the
  // full time on show.
  MakePanel();
  Open(11);
  StepUntil([this] { return Pipes()->size > 0; }, 1.0f);
  EXPECT_EQ(Shown(), "40") << "the full time before the board runs";
  ASSERT_TRUE(WaitPipesRunning());
  EXPECT_FALSE(Pulsing());
  // Setting the time skips the wait. The text drops the fraction: about 10.1 shows 10 without a
  // pulse, and 0.2 s later about 9.9 shows 9 and pulses.
  Pipes()->timeLeft = 10.2f;
  StepSeconds(0.1f);
  EXPECT_EQ(Shown(), "10");
  EXPECT_FALSE(Pulsing());
  StepSeconds(0.2f);
  EXPECT_EQ(Shown(), "9");
  EXPECT_TRUE(Pulsing());
  Pipes()->timeLeft = 0.9f;
  StepSeconds(0.1f);
  EXPECT_EQ(Shown(), "0") << "the last second shows 0";
  ASSERT_TRUE(StepUntil([this] { return Pipes()->HasResult(); }, 1.0f));
  EXPECT_FALSE(Pulsing());
  EXPECT_TRUE(ReviveShown());
}

TEST_F(MiniGame4ManagerTest, ASolvedBoardWaitsForATapAndTheWaterFillsEveryConnectedTile) {
  OpenBoard();
  // Lay the pipe without taps, as the random turns might have left it.
  const auto turns = Pipes()->Shape().SolvingTurns();
  ASSERT_TRUE(turns.has_value());
  for (const auto& [cell, n] : *turns) {
    // Rotate turns the tile without going through OnClick, so the board ends up solved with no tap
    // to set off the win.
    for (int i = 0; i < n; ++i) Pipes()->TileAt(cell.first, cell.second)->Rotate(false, {});
  }
  ASSERT_GE(Pipes()->FindOutletColumn(), 1);
  StepSeconds(2.0f);
  EXPECT_TRUE(Pipes()->running) << "not won by itself";

  // On a solved board this still names a tile to tap, one whose turn leaves the water a way
  // through.
  MiniGame4Element* keep = Pipes()->NextSolvingTap();
  ASSERT_NE(keep, nullptr);
  keep->OnClick();
  StepSeconds(MiniGame4Element::RotationTime + 0.1f);
  ASSERT_FALSE(Pipes()->running) << "the end sequence started";
  // Read after the tap, because `keep` has turned since; inlet and outlet have to belong to the
  // board the water runs through.
  const MiniGame4Board board = Pipes()->Shape();
  const std::int32_t outlet = board.OutletColumn();
  ASSERT_GE(outlet, 1);
  const auto inlet = board.TraceBack(Pipes()->size, outlet, MiniGame4Dir::Down);
  ASSERT_TRUE(inlet.has_value());
  ASSERT_TRUE(StepUntil([this] { return WinShown(); }, 20.0f));
  EXPECT_TRUE(Pipes()->TileAt(inlet->first, inlet->second)->isFill);
  EXPECT_TRUE(Pipes()->TileAt(Pipes()->size, outlet)->isFill);
  // Every filled tile opens toward a filled neighbour that opens back (the water came that way).
  for (std::int32_t r = 1; r <= Pipes()->size; ++r) {
    for (std::int32_t c = 1; c <= Pipes()->size; ++c) {
      const MiniGame4Element* tile = Pipes()->TileAt(r, c);
      // The inlet is left out because its water comes from above the board, not from a neighbour.
      if (tile == nullptr || !tile->isFill || (r == inlet->first && c == inlet->second)) continue;
      bool fed = false;
      for (int d = 0; d < 4; ++d) {
        const auto dir = static_cast<MiniGame4Dir>(d);
        // At an edge this steps off the board, so the null check on `n` covers the rim as well as
        // holes.
        const auto next = MiniGame4Board::Step({r, c}, dir);
        const MiniGame4Element* n = Pipes()->TileAt(next.first, next.second);
        fed = fed || (tile->Connects(dir) && n && n->isFill && n->Connects(MiniGame4Dirs::Opposite(dir)));
      }
      EXPECT_TRUE(fed) << "tile " << r << "," << c;
    }
  }
  EXPECT_FLOAT_EQ(Pipes()->waterImg->anchoredPosition().y, Pipes()->waterTop);
}

TEST_F(MiniGame4ManagerTest, TapsDuringATurnOrAPauseAreRefused) {
  OpenBoard();
  MiniGame4Element* a = Pipes()->TileAt(1, 1);
  MiniGame4Element* b = Pipes()->TileAt(1, 2);
  // Rotation counts quarter turns from 0 to 3 and wraps, hence the modulo in the check below.
  const auto ra = a->rotate;
  const auto rb = b->rotate;
  a->OnClick();
  // No frame passes between the two taps, so the first tile is still turning when this one comes.
  b->OnClick();
  StepSeconds(MiniGame4Element::RotationTime + 0.1f);
  EXPECT_EQ(a->rotate, (ra + 1) % 4);
  EXPECT_EQ(b->rotate, rb) << "refused while the first tile turned";
  // The first turn is over by now, which leaves the pause as the reason for the refusal.
  Pipes()->SetPaused(true);
  b->OnClick();
  StepSeconds(MiniGame4Element::RotationTime + 0.1f);
  EXPECT_EQ(b->rotate, rb) << "refused while paused";
}
