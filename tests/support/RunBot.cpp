/*
 * Plays a battle run with no person at it, along two paths that share the bot's state. The hooks
 * that Attach puts into GameManager::screens log most screens and schedule an answer for a later
 * frame, while Tick drives the claw by feeding a press, a drag and a release into the input
 * source. The rolled ids pass from the hooks to DecideChoice and DecideSpecial through offered_.
 * Play, PlayToEnd and PlayUntil run Tick before each simulated frame, and the last two stop once
 * the result hook has set outcome_.
 */
#include "RunBot.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/ClawCollection.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rogue/RogueManager.h"
#include "Main/TutorialManager.h"
#include "Render/Camera.h"
#include "Render/Screen.h"
#include "Tween/Tween.h"

namespace {
// Width of the board's columns, in world units, over which the items are counted for aiming.
constexpr float AimColumnWidth = 60.0f;

// Null while no game manager exists, so a delayed answer that fires after the manager has gone can
// be dropped instead of asking for the instance.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// Adds the amounts whatever their currency: costs of {1, 3} and {2, 4} total 7. Entries with fewer
// than two numbers count as nothing.
std::int32_t TotalCost(const BuffEntity& buff) {
  std::int32_t sum = 0;
  for (const auto& pair : buff.Cost)
    if (pair.size() >= 2) sum += pair[1];
  return sum;
}

// Each entry is held against the purse of its own currency, so plenty of one does not make up for
// another; a buff without costs is affordable. The game must exist, which DecideChoice has checked
// before it calls this.
bool Affordable(const BuffEntity& buff) {
  GameManager* game = Game();
  for (const auto& pair : buff.Cost)
    if (pair.size() >= 2 && pair[1] > game->GetBuffCurrency(static_cast<BuffCurrency>(pair[0]))) return false;
  return true;
}
}  // namespace

RunBot::RunBot(Engine::NullInputSource& input, Settings settings) : input_(input), settings_(settings) {}

void RunBot::Later(std::function<void()> action) const {
  // A plain delayed call: the bot answers in the player's time, also while the run is paused.
  SystemUtils::DelayCall(std::move(action), settings_.answerDelay);
}

// The hooks and the delayed answers capture this, so the bot has to outlive both the run and any
// answer still waiting.
void RunBot::Attach(GameManager& game) {
  GameManager::Screens& s = game.screens;
  s.showChoices = [this](std::int64_t heroId, bool resumed, const GameChapterData::CurrencyCountMap& currencies,
                         const GameChapterData::IdCountMap& counts, std::int32_t, const RpgChapterEntity*, std::int32_t,
                         bool isFinal, bool) {
    log_.push_back("choice");
    refreshesThisChoice_ = 0;
    GameChapterData& run = GameChapterDataManager::data;
    // A resumed run shows the cards stored in its data again; a fresh roll here would offer other
    // cards than the saved ones. A new choice, or a resumed one with an empty list, is rolled and
    // stored.
    if (resumed && run.rollBuffList && !run.rollBuffList->empty()) {
      offered_ = *run.rollBuffList;
    } else {
      auto held = currencies;
      offered_ = RogueManager::Instance()->RollBuffChoices(held, counts, heroId, isFinal, false);
      run.rollBuffList = offered_;
    }
    Later([this] { DecideChoice(); });
  };
  // Rolls and stores the new cards but schedules no decision; after a refresh that comes from
  // updateRefresh, and a second one here would answer twice.
  s.fillChoices = [this](std::int64_t heroId, bool, const GameChapterData::CurrencyCountMap& currencies,
                         const GameChapterData::IdCountMap& counts, bool isFinal) {
    auto held = currencies;
    offered_ = RogueManager::Instance()->RollBuffChoices(held, counts, heroId, isFinal, false);
    GameChapterDataManager::data.rollBuffList = offered_;
  };
  // refreshesThisChoice_ is not reset here, so the limit on refreshes spans the whole choice and
  // not each new set of cards.
  s.updateRefresh = [this](std::int32_t, bool, std::int32_t) { Later([this] { DecideChoice(); }); };
  // Rolled with the last argument true and kept only in offered_, not in the run's stored list.
  s.showSpecialChoices = [this](std::int64_t heroId, const GameChapterData::CurrencyCountMap& currencies,
                                const GameChapterData::IdCountMap& counts, std::int32_t, bool isFinal, bool) {
    log_.push_back("special");
    auto held = currencies;
    offered_ = RogueManager::Instance()->RollBuffChoices(held, counts, heroId, isFinal, true);
    Later([this] { DecideSpecial(); });
  };
  s.hideChoicePanel = [] {};
  s.showRevive = [this] {
    log_.push_back("revive");
    ++revivesOffered_;
    // The offer is counted at once, the revive only when the answer is given, so the two counts
    // can differ while an answer is waiting.
    Later([this] {
      GameManager* game = Game();
      if (game == nullptr) return;
      if (settings_.revive) {
        ++revivesTaken_;
        game->Revive();
      } else {
        game->DeclineRevive();
      }
    });
  };
  s.openMiniGame = [this](std::int64_t, std::function<void()> onWin, std::function<void()> onFail) {
    log_.push_back("mini");
    ++miniGames_;
    // Just one of the two callbacks is kept and called; the setting is read when the mini game
    // opens.
    Later(settings_.miniGame == MiniGame::Solve ? std::move(onWin) : std::move(onFail));
  };
  s.showGameOver = [this](bool won, std::int64_t, std::int32_t wave, bool) {
    log_.push_back("result");
    outcome_ = won ? Outcome::Won : Outcome::Lost;
    resultWave_ = wave;
  };
  // These two notices close after a fixed half second, whatever answerDelay says, and leave no
  // entry in the log.
  s.showSpeedOffer = [](std::function<void()> closed) { SystemUtils::DelayCall(std::move(closed), 0.5f); };
  s.showConnectWarning = [](std::function<void()> closed) { SystemUtils::DelayCall(std::move(closed), 0.5f); };
}

void RunBot::DecideChoice() {
  GameManager* game = Game();
  // The answer was scheduled earlier, and the run may have left the choice since; a late one must
  // not buy anything.
  if (game == nullptr || game->GetGameState() != GameState::Rogue) return;
  RogueManager* pool = RogueManager::Instance();
  std::vector<const BuffEntity*> cards;
  for (std::int64_t id : offered_)
    if (const BuffEntity* buff = pool->GetBuff(id)) cards.push_back(buff);
  if (cards.empty()) return;
  // Comes before refreshes and prices, which then play no part. buffsTaken_ rises by one for the
  // whole set, however many cards it holds.
  if (settings_.allByVideo) {
    ++buffsTaken_;
    game->OnGetAllBuffs(cards);
    return;
  }
  // With refreshesPerChoice at 2 and enough White, the first two decisions refresh and the third
  // picks. When the price cannot be paid, the bot goes on to pick from the cards it has.
  if (refreshesThisChoice_ < settings_.refreshesPerChoice) {
    const std::int32_t price = pool->GetRefreshCost(GameChapterDataManager::data.buffRefreshIndex);
    if (game->GetBuffCurrency(BuffCurrency::White) >= price) {
      ++refreshesThisChoice_;
      ++refreshes_;
      game->OnRefreshChoices();  // answered through updateRefresh
      return;
    }
  }
  const BuffEntity* best = nullptr;
  // Both comparisons are strict, so the earlier card wins a tie: affordable totals of 5, 3 and 3
  // give the second card under Cheapest.
  for (const BuffEntity* card : cards) {
    if (!Affordable(*card)) continue;
    if (best == nullptr) {
      best = card;
    } else if (settings_.pick == Pick::Cheapest ? TotalCost(*card) < TotalCost(*best)
                                                : card->Quality > best->Quality) {
      best = card;
    }
  }
  ++buffsTaken_;
  if (best != nullptr)
    game->OnBuyBuff(best);
  else
    game->OnBuyBuffByAd(cards.front());  // the card's video button: nothing is affordable
}

// Takes the first offered id that resolves to a buff, without looking at its price or at the pick
// setting.
void RunBot::DecideSpecial() {
  GameManager* game = Game();
  if (game == nullptr || !game->IsSpecialChoiceOpen()) return;
  for (std::int64_t id : offered_)
    if (const BuffEntity* buff = RogueManager::Instance()->GetBuff(id)) {
      ++buffsTaken_;
      game->OnBuyBuff(buff);
      return;
    }
}

// The midpoint of two opposite corners is the board's centre, which the camera then turns into
// screen pixels. Without a board or a camera the result is the origin.
Engine::Vector2 RunBot::BoardScreenPoint() const {
  GameManager* game = Game();
  PuzzleManager* board = game ? game->puzzleManager.Get() : nullptr;
  const Engine::Camera* camera = Engine::Camera::main();
  if (board == nullptr || camera == nullptr) return {};
  const auto* rect = board->gameObject()->GetComponent<Engine::RectTransform>();
  const auto corners = rect->GetWorldCorners();
  const Engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
  const Engine::Vector3 screen = camera->WorldToScreenPoint(mid);
  return {screen.x, screen.y};
}

// Sorts the live items into columns and returns the middle of the fullest: column 2 spans 120 to
// 180 and gives 150. Rounding down with floor keeps -10 in column -1 and 10 in column 0, where a
// plain cast would put both in 0.
float RunBot::DensestWorldX() const {
  GameManager* game = Game();
  PuzzleManager* board = game ? game->puzzleManager.Get() : nullptr;
  if (board == nullptr) return 0.0f;
  std::map<int, int> columns;
  for (const auto& item : board->collections())
    if (const ClawCollection* live = item.Get())
      ++columns[static_cast<int>(std::floor(live->transform()->position().x / AimColumnWidth))];
  int bestColumn = 0;
  int bestCount = -1;
  // The map runs from left to right and only a higher count replaces the best, so the leftmost
  // column wins a tie. With no items column 0 stands, giving 30.
  for (const auto& [column, count] : columns)
    if (count > bestCount) {
      bestCount = count;
      bestColumn = column;
    }
  return (static_cast<float>(bestColumn) + 0.5f) * AimColumnWidth;
}

void RunBot::Tick() {
  if (TutorialManager::HasInstance() && TutorialManager::Instance()->IsTapTextShown()) {
    input_.Tap({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f});
    return;
  }
  GameManager* game = Game();
  PuzzleManager* board = game ? game->puzzleManager.Get() : nullptr;
  // A board is only found through a game, so game may be used once board is known not to be null.
  if (board == nullptr || game->GetGameState() != GameState::Puzzle) {
    gesture_ = 0;
    return;
  }
  switch (gesture_) {
    case 0:
      if (!board->clawReady() || game->IsSpecialChoiceOpen()) return;
      pressAt_ = BoardScreenPoint();
      input_.Press(pressAt_);
      held_ = 0.0f;
      gesture_ = 1;
      return;
    case 1: {
      // Time is counted in ticks of frameSeconds: 0.6 seconds at 60 frames a second is about 36
      // ticks.
      held_ += settings_.frameSeconds;
      if (held_ < settings_.holdSeconds) return;
      const Engine::Camera* camera = Engine::Camera::main();
      // Only x is aimed; y stays where the finger went down. Without a camera the claw is released
      // at the press point.
      Engine::Vector2 aim = pressAt_;
      if (camera != nullptr) {
        const Engine::Vector3 world{DensestWorldX(), 0.0f, 0.0f};
        aim.x = camera->WorldToScreenPoint(world).x;
      }
      input_.Move(aim);
      input_.Release(aim);
      // Counts releases, so a drop that is tried again counts once more.
      ++drops_;
      gesture_ = 2;
      waited_ = 0.0f;
      return;
    }
    default:
      waited_ += settings_.frameSeconds;
      // A claw that is no longer ready has taken the drop; state 0 then waits for it to be ready
      // again before the next press.
      if (!board->clawReady() || waited_ >= RetrySeconds) gesture_ = 0;
      return;
  }
}

void RunBot::Play(float seconds) {
  // Adding a half rounds to the nearest frame, so a quotient of 59.99 still gives 60 frames.
  // Unlike the two loops below, this one plays on after a result.
  const int frames = static_cast<int>(seconds / settings_.frameSeconds + 0.5f);
  for (int i = 0; i < frames; ++i) {
    Tick();
    Engine::Application::StepFrames(1, settings_.frameSeconds);
  }
}

// Returns less than `seconds` only when the run has ended; otherwise it may overshoot by part of a
// frame.
float RunBot::PlayToEnd(float seconds, const std::function<void()>& eachFrame) {
  float played = 0.0f;
  while (outcome_ == Outcome::Running && played < seconds) {
    Tick();
    Engine::Application::StepFrames(1, settings_.frameSeconds);
    played += settings_.frameSeconds;
    if (eachFrame) eachFrame();
  }
  return played;
}

bool RunBot::PlayUntil(const std::function<bool()>& done, float seconds) {
  float played = 0.0f;
  while (!done() && outcome_ == Outcome::Running && played < seconds) {
    Tick();
    Engine::Application::StepFrames(1, settings_.frameSeconds);
    played += settings_.frameSeconds;
  }
  // Asked again after the loop, so a condition met in the very last frame still counts. `done` is
  // therefore called twice in a row at times and should have no side effects.
  return done();
}

void RunBot::LiftFinger() {
  // Only state 1 has the finger down. The release happens at the press point and is not counted in
  // drops_.
  if (gesture_ == 1) input_.Release(pressAt_);
  gesture_ = 0;
}
