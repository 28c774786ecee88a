#pragma once
// The pipe board as plain numbers: per cell of the bordered (Size + 2) x (Size + 2) array, the
// tile's openings in its own orientation (none: an empty cell) and its quarter turns. The flow
// rules of the pipe puzzle run on it, so the game, its unsolving and a bot's search share them.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Game/Mini/MiniGame4Dir.h"

class MiniGame4Board {
 public:
  using Cell = std::pair<std::int32_t, std::int32_t>;  // (row, column)

  explicit MiniGame4Board(std::int32_t size = 0);

  std::int32_t size() const { return size_; }
  void SetTile(std::int32_t row, std::int32_t column, std::vector<MiniGame4Dir> openings, std::int32_t rotate);
  bool Present(std::int32_t row, std::int32_t column) const;
  bool Connects(std::int32_t row, std::int32_t column, MiniGame4Dir direction) const;
  std::int32_t Rotation(std::int32_t row, std::int32_t column) const;
  void Turn(std::int32_t row, std::int32_t column);
  bool IsCross(std::int32_t row, std::int32_t column) const;

  // The leftmost column whose bottom border cell the water from the top reaches; -1 when none.
  std::int32_t OutletColumn() const;
  // The inlet (a top-row tile opening up) the water of (row, column), entered from `entry`,
  // traces back to, depth first; none when there is none.
  std::optional<Cell> TraceBack(std::int32_t row, std::int32_t column, MiniGame4Dir entry) const;

  // The turns that solve the board with the fewest taps along one pipe from an inlet to an
  // outlet: (cell, taps) for each tile that needs any; none when no pipe can be laid.
  std::optional<std::vector<std::pair<Cell, std::int32_t>>> SolvingTurns() const;

  static Cell Step(Cell cell, MiniGame4Dir direction);

 private:
  bool InArray(std::int32_t row, std::int32_t column) const;
  void Flood(std::int32_t row, std::int32_t column, MiniGame4Dir entry, std::vector<std::vector<bool>>& reached) const;
  std::optional<Cell> Trace(std::int32_t row, std::int32_t column, MiniGame4Dir entry,
                            std::vector<std::vector<std::vector<bool>>>& visited) const;

  std::int32_t size_ = 0;
  std::vector<std::vector<std::optional<std::vector<MiniGame4Dir>>>> openings_;
  std::vector<std::vector<std::int32_t>> rotate_;
};
