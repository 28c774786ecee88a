/*
 * Runs the pipe puzzle from layout to result. StartGame fits the background, builds a scrambled
 * board and turns on the countdown after a delay. A tap turns one tile, and when that turn ends
 * the board is checked for an outlet; if there is one, FillPipes floods the tiles ring by ring,
 * raises the water and reports the win. Flow questions go to a MiniGame4Board made fresh from the
 * live tiles. The flags running, rotating, ending_ and resultRaised_ decide what may happen, and
 * build_ lets callbacks from an earlier board notice that they are out of date.
 */
#include "Game/Mini/MiniGame4Manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Entities/MiniGameRockfallEntities.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/Mini/MiniGameManager.h"
#include "Runtime/Time.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"
#include "UI/GraphicTweens.h"

namespace {

constexpr MiniGame4Dir kFillOrder[] = {MiniGame4Dir::Up, MiniGame4Dir::Left, MiniGame4Dir::Right, MiniGame4Dir::Down};

std::vector<MiniGame4Dir> OwnOpenings(const MiniGame4Element& tile) {
  std::vector<MiniGame4Dir> out;
  for (const auto& d : tile.directions) out.push_back(d.dir);
  return out;
}

// The time scale carries over from the start animation to the loop. The callback looks the
// skeleton up again, since it may be gone by then.
void PlayRain(Engine::SkeletonAnimation* rain, float timeScale) {
  if (rain == nullptr) return;
  rain->SetTimeScale(timeScale);
  Engine::Ref<Engine::SkeletonAnimation> handle(rain);
  rain->SetAnimation(MiniGame4Manager::RainStartAnimation, false, [handle] {
    if (Engine::SkeletonAnimation* live = handle.Get()) live->SetAnimation(MiniGame4Manager::RainLoopAnimation, true);
  });
}

void EndRain(Engine::SkeletonAnimation* rain) {
  if (rain == nullptr) return;
  // The rain was slowed or sped up to suit the countdown; its ending plays at normal speed.
  rain->SetTimeScale(1.0f);
  rain->SetAnimation(MiniGame4Manager::RainEndAnimation, false);
}

}  // namespace

void MiniGame4Manager::Awake() { panelRect = dynamic_cast<Engine::RectTransform*>(transform()); }

// The layout is fitted before the build because BuildBoard divides by fitScale. The manager is
// looked up again after each wait, as it may be destroyed meanwhile.
Engine::Routine MiniGame4Manager::StartGame(std::int64_t id) {
  Engine::Ref<MiniGame4Manager> self(this);
  co_await Engine::NextFrame{};
  MiniGame4Manager* board = self.Get();
  if (board == nullptr) co_return;
  board->FitLayout();
  board->BuildBoard(id);
  // Taken after BuildBoard, which raises the number; read earlier, it would never match below.
  const std::uint64_t build = board->build_;
  co_await Engine::WaitForSecondsRealtime(StartDelay);
  board = self.Get();
  if (board == nullptr || board->build_ != build || board->resultRaised_ || board->ending_) co_return;
  board->running = true;
}

void MiniGame4Manager::FitLayout() {
  const Engine::RectTransform* panel = panelRect.Get();
  Engine::Image* bg = frontBgImg.Get();
  if (panel == nullptr || bg == nullptr) return;
  const float h = panel->rect().height;
  const float w = panel->rect().width;
  auto* bgRect = dynamic_cast<Engine::RectTransform*>(bg->transform());
  if (bgRect == nullptr) return;
  const float bgH = bgRect->rect().height;
  const float bgW = bgRect->rect().width;
  fitScale = h / ReferenceHeight;
  float covered = 0.0f;
  Engine::Vector2 place{0.0f};
  // If scaling by height leaves the background too narrow, the width decides: 1000 wide at scale 1
  // in a panel of 1200 gives 1.2. The first test also prevents a division by zero.
  if (bgW > 0.0f && w > bgW * fitScale) {
    fitScale = w / bgW;
    place = {0.0f, -bgH};
    covered = bgH;
  } else {
    place = {0.0f, -bgH * fitScale};
    covered = bgH * fitScale;
  }
  bgRect->SetAnchoredPosition(place);
  if (Engine::RectTransform* rain = rainSpine.Get()) rain->SetAnchoredPosition(place);
  waterTop = h - covered - BoardWidth;
  bgRect->SetLocalScale(Engine::Vector3(fitScale));
}

bool MiniGame4Manager::InArray(std::int32_t row, std::int32_t column) const {
  return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < tiles.size() &&
         static_cast<std::size_t>(column) < tiles[row].size();
}

MiniGame4Element* MiniGame4Manager::TileAt(std::int32_t row, std::int32_t column) const {
  return InArray(row, column) ? tiles[row][column].Get() : nullptr;
}

// Takes a snapshot on each call, so turns made since the last one are included. Cells without a
// live tile stay unset and count as holes.
MiniGame4Board MiniGame4Manager::Shape() const {
  MiniGame4Board board(size);
  for (std::int32_t r = 0; r < size + 2; ++r) {
    for (std::int32_t c = 0; c < size + 2; ++c) {
      if (const MiniGame4Element* tile = TileAt(r, c)) board.SetTile(r, c, OwnOpenings(*tile), tile->rotate);
    }
  }
  return board;
}

std::int32_t MiniGame4Manager::FindOutletColumn() const { return Shape().OutletColumn(); }

// The board answers with a cell, which is mapped back to the live tile there.
MiniGame4Element* MiniGame4Manager::TraceBack(std::int32_t row, std::int32_t column, MiniGame4Dir entry) const {
  const auto inlet = Shape().TraceBack(row, column, entry);
  return inlet ? TileAt(inlet->first, inlet->second) : nullptr;
}

void MiniGame4Manager::BuildBoard(std::int64_t id) {
  // A new board: whatever the one before was doing is void.
  ++build_;
  // The flags are cleared before the table lookup, so the old game's state is dropped even when no
  // row is found.
  resultRaised_ = false;
  ending_ = false;
  rotating = false;
  // Killed so that the old board's rising water stops moving the image.
  if (rise_.IsActive()) rise_.Kill();
  gameId = id;
  const MiniGameManager* games = MiniGameManager::Instance();
  const MiniGameBaseEntity* row = games ? games->GetBaseEntity(id) : nullptr;
  const auto* table = MiniGameRockfallEntities::Instance();
  // Only the first stage of the game's row names the board; a gap anywhere in this chain ends the
  // build below.
  const MiniGameRockfallEntity* boardRow =
      row != nullptr && !row->Stages.empty() && table != nullptr ? table->FindById(row->Stages.front()) : nullptr;
  if (boardRow == nullptr || boardRow->Size <= 0) return;

  size = boardRow->Size;
  // The outer ring is never filled, so a lookup beside an edge tile gives null and needs no
  // special case.
  tiles.assign(static_cast<std::size_t>(size + 2), std::vector<Engine::Ref<MiniGame4Element>>(static_cast<std::size_t>(size + 2)));
  Engine::RectTransform* container = grid.Get();
  if (container != nullptr) UIExtentions::DestroyChildren(container);

  const float side = static_cast<float>(size) * TileSize;
  Engine::Ref<MiniGame4Manager> self(this);
  // Only a full board's worth of entries is laid; entries naming no template leave a hole.
  const std::size_t cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  const std::size_t count = std::min(boardRow->Sequence.size(), cells);
  for (std::size_t j = 0; j < count; ++j) {
    const std::int32_t index = boardRow->Sequence[j];
    // A skipped entry still uses up its cell, so the tiles after it keep their places.
    if (index < 0 || static_cast<std::size_t>(index) >= tmp.size()) continue;
    MiniGame4Element* tile = UIExtentions::InstantiateShownAs(tmp[index].Get(), container);
    if (tile == nullptr) continue;
    // Reads the list row by row, counting from 1: at size 3, entry 5 goes to row 5 / 3 + 1 = 2 and
    // column 5 % 3 + 1 = 3.
    const auto r = static_cast<std::int32_t>(j / static_cast<std::size_t>(size)) + 1;
    const auto c = static_cast<std::int32_t>(j % static_cast<std::size_t>(size)) + 1;
    // Places tile centres around the container's middle. At size 3, row 2 and column 3 give x =
    // one TileSize and y = 0.
    tile->transform()->SetLocalPosition({-side / 2 + TileSize * (static_cast<float>(c) - 0.5f),
                                         side / 2 - TileSize * (static_cast<float>(r) - 0.5f), 0.0f});
    tile->Init(r, c);
    // Scrambles through Rotate, which keeps the tile's angle and its logical rotation in step.
    const std::int32_t turns = RandomUtils::NextExcluding(4);
    for (std::int32_t t = 0; t < turns; ++t) tile->Rotate(false, {});
    // The handler holds a Ref, so a tap after the manager is gone does nothing.
    tile->Clicked.Add([self](MiniGame4Element* clicked) {
      if (MiniGame4Manager* board = self.Get()) board->OnTileClicked(clicked);
    });
    tiles[r][c] = tile;
  }
  // Runs once all tiles are laid, since a pipe can only be traced on the complete board. The list
  // length limits the attempts.
  Unsolve(boardRow->Sequence.size());

  if (container != nullptr) {
    container->SetSizeDelta({side, side});
    // Makes the side BoardWidth / fitScale in the parent's units, which cancels a fitScale applied
    // above it. A side of 600 at fitScale 1.5 gives BoardWidth / 900.
    const float scale = BoardWidth / (fitScale > 0.0f ? fitScale : 1.0f) / side;
    container->SetLocalScale(Engine::Vector3(scale, scale, scale));
  }
  if (Engine::RectTransform* water = waterImg.Get()) water->SetAnchoredPosition({0.0f, 0.0f});

  const auto time = static_cast<float>(boardRow->Time);
  StartRain(time);
  if (Engine::Image* mask = frontMaskImg.Get()) {
    mask->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The previous fade must stop first, or two tweens would drive the same alpha. The new one
    // darkens over the whole countdown.
    if (maskFade.IsActive()) maskFade.Kill();
    maskFade = Engine::Tweens::To(mask, &Engine::Image::alpha, &Engine::Image::SetAlpha, 1.0f, time > 0.0f ? time : 0.0f)
                   .SetEase(Engine::Ease::Linear)
                   .SetUpdate(true);
  }
  timeLeft = time;
  // Update leaves the text alone until play starts, so the full time is shown here.
  ShowTime();
}

// Breaks the open pipe found in each pass by turning its two end tiles, then looks again, as a
// turn may open another pipe. It stops early once no outlet is left; if the passes run out, the
// board can still be solved, a case NextSolvingTap handles.
void MiniGame4Manager::Unsolve(std::size_t passes) {
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const std::int32_t k = FindOutletColumn();
    if (k < 0) return;
    MiniGame4Element* outlet = TileAt(size, k);
    MiniGame4Element* inlet = TraceBack(size, k, MiniGame4Dir::Down);
    if (outlet == nullptr) return;
    // Turning a cross changes nothing, so when both ends are crosses the tiles beside and above
    // the outlet are turned instead. Neighbours on the border come back null and are skipped.
    if (outlet->IsCross() && inlet != nullptr && inlet->IsCross()) {
      for (const auto& cell : {std::make_pair(size, k - 1), std::make_pair(size, k + 1), std::make_pair(size - 1, k)}) {
        if (MiniGame4Element* near = TileAt(cell.first, cell.second)) near->Rotate(false, {});
      }
    } else {
      outlet->Rotate(false, {});
      if (inlet != nullptr) inlet->Rotate(false, {});
    }
  }
}

void MiniGame4Manager::StartRain(float time) {
  // Fits the rain animation to the countdown: a time twice RainLength plays it at 0.5. A time of
  // zero or less keeps normal speed and avoids the division.
  const float scale = time > 0.0f ? RainLength / time : 1.0f;
  PlayRain(frontSpine.Get(), scale);
  PlayRain(backSpine.Get(), scale);
}

void MiniGame4Manager::SetPaused(bool paused) {
  // The countdown and taps come back only while the board is still being played.
  running = !paused && !resultRaised_ && !ending_ && size > 0;
}

void MiniGame4Manager::SetPulse(bool on) {
  LoopScale* pulse = restTimeScale.Get();
  // Update calls this each frame, so the component is touched only when its state changes.
  if (pulse != nullptr && pulse->enabled() != on) pulse->SetEnabled(on);
}

void MiniGame4Manager::ShowTime() {
  if (Engine::Text* text = restTimeTxt.Get()) {
    std::string shown = CountdownFormat;
    // The cast drops the fraction: 9.8 shows 9, and a last value of -0.01 shows 0 rather than a
    // negative second.
    const std::string number = std::to_string(static_cast<std::int32_t>(timeLeft));
    const auto at = shown.find("{0}");
    if (at != std::string::npos) shown.replace(at, 3, number);
    text->SetText(shown);
  }
}

void MiniGame4Manager::Update() {
  if (!running) {
    SetPulse(false);
    return;
  }
  // Unscaled time keeps the countdown independent of the game's time scale.
  timeLeft -= Engine::Time::unscaledDeltaTime();
  ShowTime();
  // At exactly 0 the board is still in play; the loss comes on the first frame below it.
  if (timeLeft < 0.0f) {
    running = false;
    RaiseResult(false);
    SetPulse(false);
  } else if (timeLeft < WarningThreshold) {
    SetPulse(true);
  }
}

// One turn runs at a time: rotating refuses further taps until the tween ends. The countdown goes
// on meanwhile, so time can run out before the turn is finished.
void MiniGame4Manager::OnTileClicked(MiniGame4Element* tile) {
  if (tile == nullptr || !running || rotating || resultRaised_ || ending_) return;
  rotating = true;
  Engine::Ref<MiniGame4Manager> self(this);
  const std::uint64_t build = build_;
  tile->Rotate(true, [self, build] {
    MiniGame4Manager* board = self.Get();
    // Checked before rotating is cleared, so a turn from an old board cannot unlock one in
    // progress on the new board.
    if (board == nullptr || board->build_ != build) return;
    board->rotating = false;
    // A turn that ends after the result (a late solve) changes nothing.
    if (board->resultRaised_ || board->ending_) return;
    // The water is started only from here, so a board that is already open waits for a finished
    // tap.
    const std::int32_t k = board->FindOutletColumn();
    if (k >= 0) board->StartCoroutine(board->FillPipes(board->size + 1, k));
  });
}

// Spreads the water breadth first from the inlet, one ring per FillStep, then lets the water image
// rise. The flags set before the first wait stop the countdown, refuse taps and keep a resume from
// restarting play.
Engine::Routine MiniGame4Manager::FillPipes(std::int32_t row, std::int32_t column) {
  (void)row;
  running = false;
  ending_ = true;
  const std::uint64_t build = build_;
  EndRain(frontSpine.Get());
  EndRain(backSpine.Get());
  if (maskFade.IsActive()) maskFade.Kill();
  if (Engine::Image* mask = frontMaskImg.Get()) {
    Engine::Tweens::To(mask, &Engine::Image::alpha, &Engine::Image::SetAlpha, 0.0f, RainLength)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(true);
  }
  float elapsed = 0.0f;
  std::vector<std::pair<Engine::Ref<MiniGame4Element>, MiniGame4Dir>> frontier;
  // The trace starts at the outlet tile and returns the top-row tile, where the water comes in
  // from above.
  if (MiniGame4Element* inlet = TraceBack(size, column, MiniGame4Dir::Down)) frontier.emplace_back(inlet, MiniGame4Dir::Up);
  while (!frontier.empty()) {
    // Plain pointers are enough here because they are used before the next wait; the frontier
    // outlives it and holds Refs. Skipping filled tiles ends the loop, even on pipes that form a
    // ring.
    std::vector<std::pair<MiniGame4Element*, MiniGame4Dir>> taken;
    for (const auto& [ref, entry] : frontier) {
      MiniGame4Element* tile = ref.Get();
      if (tile != nullptr && !tile->isFill) taken.emplace_back(tile, entry);
    }
    frontier.clear();
    for (const auto& [tile, entry] : taken) {
      tile->Fill(entry);
      for (const MiniGame4Dir d : kFillOrder) {
        if (!tile->Connects(d)) continue;
        const auto next = MiniGame4Board::Step({tile->row, tile->col}, d);
        MiniGame4Element* neighbour = TileAt(next.first, next.second);
        const MiniGame4Dir from = MiniGame4Dirs::Opposite(d);
        if (neighbour == nullptr || !neighbour->Connects(from)) continue;
        const auto same = std::find_if(frontier.begin(), frontier.end(),
                                       [neighbour](const auto& e) { return e.first.Get() == neighbour; });
        if (same != frontier.end()) {
          // A tile reached from two sides in the same ring is queued once, and the side found last
          // picks its animation.
          same->second = from;
        } else {
          frontier.emplace_back(neighbour, from);
        }
      }
    }
    // The last ring queues its filled neighbours again, which costs one more step: a straight pipe
    // of three tiles takes four.
    elapsed += FillStep;
    co_await Engine::WaitForSecondsRealtime(FillStep);
    // A rebuild during the wait has replaced the tiles, so this run must stop before touching
    // them.
    if (build_ != build) co_return;
  }
  // The rise gets what the filling left of RainLength, but never less than ShortestRise, so long
  // pipes still show it.
  const float duration = std::max(ShortestRise, RainLength - elapsed);
  Engine::Ref<MiniGame4Manager> self(this);
  // The win is reported when the rise ends, and only if the same build is still current.
  auto win = [self, build] {
    MiniGame4Manager* board = self.Get();
    if (board == nullptr || board->build_ != build) return;
    board->running = false;
    board->RaiseResult(true);
  };
  if (Engine::RectTransform* water = waterImg.Get()) {
    rise_ = Engine::TransformTweens::AnchoredPosition(water, {0.0f, waterTop}, duration).SetUpdate(true).OnComplete(win);
  } else {
    // Without a water image, a value tween of equal length still brings the win.
    rise_ = Engine::Tweens::Value(0.0f, 1.0f, duration).SetLink(gameObject()).SetUpdate(true).OnComplete(win);
  }
}

// The first result stands. The flags are set before the event, so a handler sees the game as
// finished and a second call made from it returns at once.
void MiniGame4Manager::RaiseResult(bool won) {
  if (resultRaised_) return;
  resultRaised_ = true;
  running = false;
  if (won) {
    Won.Raise();
  } else {
    Failed.Raise();
  }
}

// Plans again on each call and gives only the first tile to tap. A tap on it brings the plan one
// tap closer: a plan of five leaves one of four.
MiniGame4Element* MiniGame4Manager::NextSolvingTap() const {
  if (!running || rotating || resultRaised_ || ending_ || size <= 0) return nullptr;
  MiniGame4Board board = Shape();
  if (board.OutletColumn() >= 0) {
    // Already solved without a tap: a turn that keeps it solved starts the water; failing that,
    // any tile (four turns bring it back).
    for (std::int32_t r = 1; r <= size; ++r) {
      for (std::int32_t c = 1; c <= size; ++c) {
        if (!board.Present(r, c)) continue;
        // The turn is tried on a copy, so the snapshot stays as it is for the next tile.
        MiniGame4Board turned = board;
        turned.Turn(r, c);
        if (turned.OutletColumn() >= 0) return TileAt(r, c);
      }
    }
    for (std::int32_t r = 1; r <= size; ++r) {
      for (std::int32_t c = 1; c <= size; ++c) {
        if (MiniGame4Element* tile = TileAt(r, c)) return tile;
      }
    }
    return nullptr;
  }
  const auto turns = board.SolvingTurns();
  if (!turns || turns->empty()) return nullptr;
  return TileAt(turns->front().first.first, turns->front().first.second);
}
