/*
 * Checks that a mini game's row can be played, slides the panel in, starts the matching game and
 * turns its events and the player's clicks into one continuation. Results arrive through OnGameWon
 * and OnGameFailed, and each way out ends in SlideOut, which hides the panel and then runs the
 * continuation. The flags open_, resultTaken_ and closing_ decide which events and clicks still
 * count. Work that finishes later, such as a slide, a video or a popup, carries the opening number
 * it started under and does nothing once that number has changed.
 */
#include "Game/Mini/MiniGamePanel.h"

#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Entities/MiniGameRockfallEntities.h"
#include "Framework/Managers/EventName.h"
#include "Framework/Managers/EventParam.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Mini/MiniGameManager.h"
#include "Game/Mini/MiniGameType.h"
#include "Main/GameManager/ChapterManager.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"

namespace {

// A panel that is not wired comes in as null and is skipped, so callers pass Get() unchecked.
void SetShown(const Engine::Transform* t, bool shown) {
  if (t != nullptr) t->gameObject()->SetActive(shown);
}

bool IsType(const MiniGameBaseEntity& row, MiniGameType type) { return row.Type == static_cast<std::int32_t>(type); }

}  // namespace

bool MiniGamePanel::IsPlayable(const MiniGameBaseEntity& row) const {
  const MiniGameManager* games = MiniGameManager::Instance();
  if (IsType(row, MiniGameType::MiniGame3)) {
    const auto floors = games->GetClimbFloors(&row);
    if (!floors || floors->empty()) return false;
    for (const auto* floor : *floors) {
      if (floor == nullptr) return false;
    }
    // The hero needs a number above 0 to stand in the bottom room.
    const auto& bottom = floors->front()->Left;
    // Tests just the first number of the first group: {{0, 5}} is refused, while an empty Left or
    // an empty first group passes.
    return bottom.empty() || bottom.front().empty() || bottom.front().front() > 0.0f;
  }
  if (IsType(row, MiniGameType::MiniGame4)) {
    if (row.Stages.empty()) return false;
    const auto* table = MiniGameRockfallEntities::Instance();
    const MiniGameRockfallEntity* board = table ? table->FindById(row.Stages.front()) : nullptr;
    if (board == nullptr || board->Size <= 0 || board->Time <= 0) return false;
    // Both factors are widened before the product, which therefore cannot overflow 32 bits; the
    // check above has ruled out negative sizes. A Size of 4 needs 16 entries.
    if (board->Sequence.size() != static_cast<std::size_t>(board->Size) * static_cast<std::size_t>(board->Size))
      return false;
    const MiniGame4Manager* pipes = miniGame4.Get();
    // Without a wired pipe game the count is 0, so the first index already fails and the board is
    // refused. With 3 templates, indices 0 to 2 pass.
    const std::size_t templates = pipes ? pipes->tmp.size() : 0;
    for (const std::int32_t index : board->Sequence) {
      if (index < 0 || static_cast<std::size_t>(index) >= templates) return false;
    }
    return true;
  }
  return false;
}

void MiniGamePanel::OpenMiniGame(std::int64_t id, std::function<void()> win, std::function<void()> fail) {
  // Bumped even when the id turns out unplayable, so a slide out still running from an earlier
  // opening can neither hide this one nor run its continuation.
  ++opening_;
  Show();
  const MiniGameBaseEntity* row = MiniGameManager::Instance()->GetBaseEntity(id);
  if (row == nullptr || !IsPlayable(*row)) {
    // Nothing to play: the run goes on at once, without a slide.
    Hide();
    // Called after Hide, so a continuation that opens the panel again is not hidden by this call.
    if (fail) fail();
    return;
  }
  onWin = std::move(win);
  onFail = std::move(fail);
  if (MiniGame3Manager* tower = miniGame3.Get()) tower->gameObject()->SetActive(false);
  if (MiniGame4Manager* pipes = miniGame4.Get()) pipes->gameObject()->SetActive(false);
  SetShown(skipPanel.Get(), false);
  SetShown(revivePanel.Get(), false);
  SetShown(winPanel.Get(), false);
  // A copy, so later logging, pausing and retries do not depend on the row staying in the
  // manager's map.
  entity = *row;
  retryCount = 0;
  resultTaken_ = false;
  closing_ = false;
  pausedByPopup_ = false;

  if (IsType(*row, MiniGameType::MiniGame4)) {
    if (MiniGame4Manager* pipes = miniGame4.Get()) {
      // The board of an earlier opening takes no tap until the new one is built.
      pipes->SetPaused(true);
      pipes->gameObject()->SetActive(true);
      StartCoroutine(pipes->StartGame(id));
    }
    UIExtentions::SetLocalizedTag(titleTxt.Get(), PipeTitleTag);
    UIExtentions::SetLocalizedTag(hintTxt.Get(), PipeHintTag);
  } else {
    if (MiniGame3Manager* tower = miniGame3.Get()) {
      tower->SetPaused(true);
      tower->gameObject()->SetActive(true);
      StartCoroutine(tower->StartGame(id));
    }
    UIExtentions::SetLocalizedTag(titleTxt.Get(), TowerTitleTag);
    UIExtentions::SetLocalizedTag(hintTxt.Get(), TowerHintTag);
  }

  if (Engine::RectTransform* body = gamePanel.Get()) {
    // Anchors from -1 to 0 put the body one full parent height below its place; the tweens raise
    // both by 1, to 0 and 1, where it fills the parent.
    body->SetAnchorMin({0.0f, -1.0f});
    body->SetAnchorMax({1.0f, 0.0f});
    Engine::TransformTweens::AnchorMin(body, {0.0f, 0.0f}, SlideTime).SetUpdate(true);
    Engine::TransformTweens::AnchorMax(body, {1.0f, 1.0f}, SlideTime).SetUpdate(true);
  }
}

void MiniGamePanel::Show() {
  gameObject()->SetActive(true);
  open_ = true;
  Subscribe();
}

void MiniGamePanel::Hide() {
  Unsubscribe();
  open_ = false;
  gameObject()->SetActive(false);
}

// Covers the panel being switched off by other means than Hide. After Hide, subscribed_ is already
// false and this does nothing.
void MiniGamePanel::OnDisable() { Unsubscribe(); }

void MiniGamePanel::Subscribe() {
  // A second subscription would overwrite the tokens, and the first handlers could no longer be
  // removed.
  if (subscribed_) return;
  subscribed_ = true;
  Engine::Ref<MiniGamePanel> self(this);
  auto won = [self] {
    if (MiniGamePanel* p = self.Get()) p->OnGameWon();
  };
  auto failed = [self] {
    if (MiniGamePanel* p = self.Get()) p->OnGameFailed();
  };
  if (MiniGame3Manager* tower = miniGame3.Get()) {
    won3_ = tower->Won.Add(won);
    failed3_ = tower->Failed.Add(failed);
  }
  if (MiniGame4Manager* pipes = miniGame4.Get()) {
    won4_ = pipes->Won.Add(won);
    failed4_ = pipes->Failed.Add(failed);
  }
}

void MiniGamePanel::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (MiniGame3Manager* tower = miniGame3.Get()) {
    tower->Won.Remove(won3_);
    tower->Failed.Remove(failed3_);
  }
  if (MiniGame4Manager* pipes = miniGame4.Get()) {
    pipes->Won.Remove(won4_);
    pipes->Failed.Remove(failed4_);
  }
  // A pause popup that closes after this finds the flag cleared and resumes nothing.
  pausedByPopup_ = false;
}

void MiniGamePanel::LogGameEvent(const char* name) const {
  if (!entity) return;
  std::int64_t chapter = 0;
  if (const ChapterManager* chapters = ChapterManager::ExistingInstance()) chapter = chapters->GetSelectedChapter();
  LogEventManager::LogEventWithParams(name, LogEventManager::Parameters{
                                                {EventParam::MainLevel, std::to_string(chapter)},
                                                {EventParam::Type, std::to_string(entity->Type)},
                                                {EventParam::MiniGameId, std::to_string(entity->Id)},
                                            });
}

void MiniGamePanel::OnGameWon() {
  if (!open_ || resultTaken_ || closing_) return;
  resultTaken_ = true;
  SetShown(winPanel.Get(), true);
  LogGameEvent(EventName::MiniGameWin);
}

void MiniGamePanel::OnGameFailed() {
  if (!open_ || resultTaken_ || closing_) return;
  resultTaken_ = true;
  LogGameEvent(EventName::MiniGameLose);
  // RetryLimit is the largest int32, so in practice a loss goes on to the revive panel. The test
  // also keeps the increment in OnClickRevive from overflowing.
  if (retryCount == RetryLimit) {
    Fail();
    return;
  }
  SetShown(revivePanel.Get(), true);
}

void MiniGamePanel::SlideOut(std::function<void()> then) {
  // From here on clicks and game results are refused, so no second slide or continuation can start
  // during this one.
  closing_ = true;
  const std::uint64_t opening = opening_;
  Engine::Ref<MiniGamePanel> self(this);
  if (Engine::RectTransform* body = gamePanel.Get()) {
    Engine::TransformTweens::AnchorMin(body, {0.0f, -1.0f}, SlideTime).SetUpdate(true);
    Engine::TransformTweens::AnchorMax(body, {1.0f, 0.0f}, SlideTime).SetUpdate(true);
  }
  // Bound to no object of the panel: hiding the panel must not end the call that hides it.
  Engine::Tweens::Value(0.0f, 1.0f, SlideTime).SetUpdate(true).OnComplete([self, opening, then = std::move(then)] {
    MiniGamePanel* panel = self.Get();
    if (panel == nullptr || panel->opening_ != opening) return;
    panel->Hide();
    if (then) then();
  });
}

void MiniGamePanel::OnClickWin() {
  if (!open_ || closing_ || !UIExtentions::IsShown(winPanel.Get())) return;
  SetShown(winPanel.Get(), false);
  // Both continuations are emptied before the slide, so neither can run again. The explicit null
  // is needed because a moved-from std::function is left in an unspecified state.
  auto win = std::move(onWin);
  onWin = nullptr;
  onFail = nullptr;
  SlideOut(std::move(win));
}

void MiniGamePanel::Fail() {
  // A second call would start another slide with an already emptied continuation.
  if (closing_) return;
  auto fail = std::move(onFail);
  onWin = nullptr;
  onFail = nullptr;
  SlideOut(std::move(fail));
}

void MiniGamePanel::OnClickRevive() {
  if (!open_ || closing_ || !entity || !UIExtentions::IsShown(revivePanel.Get())) return;
  Engine::Ref<MiniGamePanel> self(this);
  const std::uint64_t opening = opening_;
  AdManager::Instance()->ShowRewardedUnit(
      RvUnitType::Revive, RvLogType::Revive,
      [self, opening](bool rewarded) {
        MiniGamePanel* panel = self.Get();
        // Everything is checked again because the video takes time: meanwhile the offer may have
        // been closed or the panel opened anew. Without a reward the offer simply stays up.
        if (!rewarded || panel == nullptr || panel->opening_ != opening || !panel->open_ || panel->closing_ ||
            !panel->entity || !UIExtentions::IsShown(panel->revivePanel.Get()))
          return;
        ++panel->retryCount;
        SetShown(panel->revivePanel.Get(), false);
        // Cleared before the game restarts, or the result of the retry would be dropped as a
        // repeat.
        panel->resultTaken_ = false;
        if (IsType(*panel->entity, MiniGameType::MiniGame4)) {
          if (MiniGame4Manager* pipes = panel->miniGame4.Get()) {
            // The new board must come before the resume, since a resume after a result changes
            // nothing. Calling BuildBoard directly leaves out the layout fit and start delay of
            // StartGame.
            pipes->BuildBoard(pipes->gameId);
            pipes->SetPaused(false);
          }
        } else if (IsType(*panel->entity, MiniGameType::MiniGame3)) {
          if (MiniGame3Manager* tower = panel->miniGame3.Get()) {
            tower->Setup(tower->gameId);
            tower->SetPaused(false);
          }
        }
        panel->LogGameEvent(EventName::MiniGameAds);
      },
      MediationType::Common, true);
}

void MiniGamePanel::OnClickReviveClose() {
  if (!open_ || closing_ || !UIExtentions::IsShown(revivePanel.Get())) return;
  SetShown(revivePanel.Get(), false);
  Fail();
}

void MiniGamePanel::SetGamePaused(bool paused) {
  if (!entity) return;
  if (IsType(*entity, MiniGameType::MiniGame4)) {
    if (MiniGame4Manager* pipes = miniGame4.Get()) pipes->SetPaused(paused);
  } else if (IsType(*entity, MiniGameType::MiniGame3)) {
    if (MiniGame3Manager* tower = miniGame3.Get()) tower->SetPaused(paused);
  }
}

void MiniGamePanel::OnClickSkip() {
  // A result waits on its own panel; the skip would overrule it.
  if (!open_ || closing_ || resultTaken_) return;
  // Stops the countdown, so the game cannot be lost while the player decides.
  SetGamePaused(true);
  SetShown(skipPanel.Get(), true);
}

void MiniGamePanel::OnClickSkipYes() {
  if (!open_ || closing_) return;
  SetShown(skipPanel.Get(), false);
  // The game stays paused during the slide. A skip offers no retry and logs no lose event, because
  // it does not pass through OnGameFailed.
  Fail();
}

void MiniGamePanel::OnClickSkipNo() {
  if (!open_ || closing_) return;
  SetShown(skipPanel.Get(), false);
  SetGamePaused(false);
}

void MiniGamePanel::OnClickPause() {
  if (!open_ || closing_) return;
  SetGamePaused(true);
  // Set before the popup is shown, because OnPausePopupClosed resumes only when it finds this
  // flag, and it may be called at once.
  pausedByPopup_ = true;
  if (!showPausePopup) {
    OnPausePopupClosed();
    return;
  }
  Engine::Ref<MiniGamePanel> self(this);
  const std::uint64_t opening = opening_;
  showPausePopup([self, opening] {
    MiniGamePanel* panel = self.Get();
    // A popup that outlives its opening must not resume the game of a later one.
    if (panel != nullptr && panel->opening_ == opening) panel->OnPausePopupClosed();
  });
}

void MiniGamePanel::OnPausePopupClosed() {
  // The first close clears the flag, so a repeated call cannot resume a game that has since been
  // paused for another reason, such as the skip question.
  if (!open_ || !pausedByPopup_) return;
  pausedByPopup_ = false;
  SetGamePaused(false);
}
