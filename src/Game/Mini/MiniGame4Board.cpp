/*
 * Works out where water runs on a grid of pipe tiles and which turns would let it through. The
 * playable tiles sit in rows and columns 1 to size_, inside a border one cell wide. Flood spreads
 * water from the top to find an outlet, Trace follows open pipes back to an inlet, and
 * SolvingTurns searches rotations without changing the board. All of them compare sides after
 * applying a tile's quarter turns, and the grids that mark visited cells live for one query.
 */
#include "Game/Mini/MiniGame4Board.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using MiniGame4Dirs::Opposite;
using MiniGame4Dirs::Turned;

constexpr MiniGame4Dir kFloodOrder[] = {MiniGame4Dir::Up, MiniGame4Dir::Left, MiniGame4Dir::Down, MiniGame4Dir::Right};
// This order picks the inlet when several lead to the same tile: the search goes up first and down
// last.
constexpr MiniGame4Dir kTraceOrder[] = {MiniGame4Dir::Up, MiniGame4Dir::Left, MiniGame4Dir::Right, MiniGame4Dir::Down};

std::size_t Index(MiniGame4Dir d) { return static_cast<std::size_t>(d); }

}  // namespace

// The border lets a step off an edge tile land inside the array. Size 3 gives 5 x 5 cells, with
// tiles in 1 to 3 and outlets in row 4. A negative size counts as 0.
MiniGame4Board::MiniGame4Board(std::int32_t size) : size_(std::max(size, 0)) {
  const auto n = static_cast<std::size_t>(size_ + 2);
  openings_.assign(n, std::vector<std::optional<std::vector<MiniGame4Dir>>>(n));
  rotate_.assign(n, std::vector<std::int32_t>(n, 0));
}

bool MiniGame4Board::InArray(std::int32_t row, std::int32_t column) const {
  return row >= 0 && column >= 0 && row < size_ + 2 && column < size_ + 2;
}

void MiniGame4Board::SetTile(std::int32_t row, std::int32_t column, std::vector<MiniGame4Dir> openings,
                             std::int32_t rotate) {
  if (!InArray(row, column)) return;
  openings_[row][column] = std::move(openings);
  // Brings the turns into 0 to 3, negative ones too: -1 becomes 3.
  rotate_[row][column] = ((rotate % 4) + 4) % 4;
}

bool MiniGame4Board::Present(std::int32_t row, std::int32_t column) const {
  return InArray(row, column) && openings_[row][column].has_value();
}

bool MiniGame4Board::Connects(std::int32_t row, std::int32_t column, MiniGame4Dir direction) const {
  if (!Present(row, column)) return false;
  const std::int32_t turns = rotate_[row][column];
  const auto& own = *openings_[row][column];
  return std::any_of(own.begin(), own.end(), [&](MiniGame4Dir d) { return Turned(d, turns) == direction; });
}

std::int32_t MiniGame4Board::Rotation(std::int32_t row, std::int32_t column) const {
  return InArray(row, column) ? rotate_[row][column] : 0;
}

void MiniGame4Board::Turn(std::int32_t row, std::int32_t column) {
  if (Present(row, column)) rotate_[row][column] = (rotate_[row][column] + 1) % 4;
}

// Rotation can be left out here, because four openings on four sides look the same after a turn.
bool MiniGame4Board::IsCross(std::int32_t row, std::int32_t column) const {
  if (!Present(row, column)) return false;
  const auto& own = *openings_[row][column];
  for (std::int32_t d = 0; d < 4; ++d) {
    if (std::find(own.begin(), own.end(), static_cast<MiniGame4Dir>(d)) == own.end()) return false;
  }
  return true;
}

MiniGame4Board::Cell MiniGame4Board::Step(Cell cell, MiniGame4Dir direction) {
  switch (direction) {
    case MiniGame4Dir::Left: return {cell.first, cell.second - 1};
    case MiniGame4Dir::Up: return {cell.first - 1, cell.second};
    case MiniGame4Dir::Right: return {cell.first, cell.second + 1};
    case MiniGame4Dir::Down: return {cell.first + 1, cell.second};
  }
  return cell;
}

// Marks a tile only once the water gets in, so a tile closed on one side can still be entered
// later from another. Marking comes before spreading, which ends the recursion on loops.
void MiniGame4Board::Flood(std::int32_t row, std::int32_t column, MiniGame4Dir entry,
                           std::vector<std::vector<bool>>& reached) const {
  if (!InArray(row, column) || reached[row][column]) return;
  if (!Present(row, column)) {
    // The border or a hole: the water gets there and goes no further.
    reached[row][column] = true;
    return;
  }
  if (!Connects(row, column, entry)) return;
  reached[row][column] = true;
  for (const MiniGame4Dir d : kFloodOrder) {
    if (!Connects(row, column, d)) continue;
    const Cell next = Step({row, column}, d);
    Flood(next.first, next.second, Opposite(d), reached);
  }
}

std::int32_t MiniGame4Board::OutletColumn() const {
  if (size_ <= 0) return -1;
  const auto n = static_cast<std::size_t>(size_ + 2);
  std::vector<std::vector<bool>> reached(n, std::vector<bool>(n, false));
  // The inlets share one grid, so a pipe system already flooded from one column is not walked
  // again from the next.
  for (std::int32_t c = 1; c <= size_; ++c) Flood(1, c, MiniGame4Dir::Up, reached);
  for (std::int32_t c = 1; c <= size_; ++c) {
    if (reached[size_ + 1][c]) return c;
  }
  return -1;
}

// Visits are kept per cell and entry side, so a tile refused at a closed side can still be tried
// through another. The first inlet met in depth-first order is returned, which need not be the
// nearest.
std::optional<MiniGame4Board::Cell> MiniGame4Board::Trace(std::int32_t row, std::int32_t column, MiniGame4Dir entry,
                                                          std::vector<std::vector<std::vector<bool>>>& visited) const {
  if (!InArray(row, column)) return std::nullopt;
  if (visited[row][column][Index(entry)]) return std::nullopt;
  visited[row][column][Index(entry)] = true;
  if (!Connects(row, column, entry)) return std::nullopt;
  if (row == 1 && Connects(row, column, MiniGame4Dir::Up)) return Cell{row, column};
  for (const MiniGame4Dir d : kTraceOrder) {
    if (!Connects(row, column, d)) continue;
    const Cell next = Step({row, column}, d);
    if (auto found = Trace(next.first, next.second, Opposite(d), visited)) return found;
  }
  return std::nullopt;
}

std::optional<MiniGame4Board::Cell> MiniGame4Board::TraceBack(std::int32_t row, std::int32_t column,
                                                              MiniGame4Dir entry) const {
  const auto n = static_cast<std::size_t>(size_ + 2);
  std::vector<std::vector<std::vector<bool>>> visited(n, std::vector<std::vector<bool>>(n, std::vector<bool>(4, false)));
  return Trace(row, column, entry, visited);
}

// Depth-first search over paths and rotations that drops a branch once its taps reach the best
// total. Among equally cheap pipes the first one found stays.
std::optional<std::vector<std::pair<MiniGame4Board::Cell, std::int32_t>>> MiniGame4Board::SolvingTurns() const {
  if (size_ <= 0) return std::nullopt;
  const auto n = static_cast<std::size_t>(size_ + 2);
  std::vector<std::vector<bool>> onPath(n, std::vector<bool>(n, false));
  std::vector<std::pair<Cell, std::int32_t>> path;
  std::optional<std::vector<std::pair<Cell, std::int32_t>>> best;
  std::int32_t bestCost = std::numeric_limits<std::int32_t>::max();

  // A simple path of tiles, each turned so that it opens toward where the water comes from and
  // toward where it goes; the other tiles cannot stop the water, so any such pipe solves it.
  std::function<void(Cell, MiniGame4Dir, std::int32_t)> walk = [&](Cell cell, MiniGame4Dir entry, std::int32_t cost) {
    if (cost >= bestCost) return;
    const auto [r, c] = cell;
    // A tile can hold one rotation at a time, so a path must not cross itself.
    if (!Present(r, c) || onPath[r][c]) return;
    const auto& own = *openings_[r][c];
    onPath[r][c] = true;
    for (std::int32_t turns = 0; turns < 4; ++turns) {
      // Counts taps on top of the present rotation: at rotation 3, two taps give (3 + 2) % 4 = 1,
      // where an opening on its own left faces up.
      const std::int32_t target = (rotate_[r][c] + turns) % 4;
      auto opens = [&](MiniGame4Dir d) {
        return std::any_of(own.begin(), own.end(), [&](MiniGame4Dir o) { return Turned(o, target) == d; });
      };
      if (!opens(entry)) continue;
      path.emplace_back(cell, turns);
      for (std::int32_t e = 0; e < 4; ++e) {
        const auto exit = static_cast<MiniGame4Dir>(e);
        if (exit == entry || !opens(exit)) continue;
        // Leaving the bottom row downward completes a pipe. The path is copied because the search
        // goes on changing it.
        if (r == size_ && exit == MiniGame4Dir::Down) {
          if (cost + turns < bestCost) {
            bestCost = cost + turns;
            best = path;
          }
          continue;
        }
        const Cell next = Step(cell, exit);
        if (next.first < 1 || next.second < 1 || next.first > size_ || next.second > size_) continue;
        walk(next, Opposite(exit), cost + turns);
      }
      path.pop_back();
    }
    // Frees the tile again, so that other paths may use it.
    onPath[r][c] = false;
  };
  for (std::int32_t c = 1; c <= size_; ++c) walk({1, c}, MiniGame4Dir::Up, 0);
  if (!best) return std::nullopt;
  std::vector<std::pair<Cell, std::int32_t>> turns;
  // Tiles that already fit are dropped. An empty list therefore means that no taps are needed,
  // while no value means that no pipe can be laid.
  for (const auto& step : *best) {
    if (step.second > 0) turns.push_back(step);
  }
  return turns;
}
