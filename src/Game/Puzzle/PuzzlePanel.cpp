/*
 * Pointer events become calls on the PuzzleManager of the same object, and scrolling slides the
 * background. The press stores the board's answer in isPressAccepted, and aiming and release do
 * nothing while it is false. Scrolling changes scrollOffset, then has LayoutBackground place the
 * pictures from it.
 */
#include "Game/Puzzle/PuzzlePanel.h"

#include <cmath>

#include "Game/GameManager.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Render/Camera.h"
#include "Tween/Tweens.h"
#include "UI/PointerEventData.h"

void PuzzlePanel::ScrollBoardBackground(float offset, float duration, std::function<void()> done) {
  const float from = scrollOffset;
  const float to = scrollOffset - offset;
  if (duration <= 0.0f) {
    scrollOffset = to;
    LayoutBackground();
    // Even without a tween, done goes through a registered delayed call instead of being called
    // directly here.
    if (done) GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(done), 0.0f));
    return;
  }
  Engine::Ref<PuzzlePanel> self(this);
  GameExtension::RegisterTween(Engine::Tweens::Value(from, to, duration,
                                                     [self](float v) {
                                                       // The setter looks the panel up on each step, so a
                                                       // step after its destruction does nothing.
                                                       if (PuzzlePanel* live = self.Get()) {
                                                         live->scrollOffset = v;
                                                         live->LayoutBackground();
                                                       }
                                                     })
                                   .SetEase(Engine::Ease::InOutQuart)
                                   .SetLink(gameObject())
                                   .OnComplete(std::move(done)));
}

void PuzzlePanel::LayoutBackground() {
  Engine::RectTransform* first = img1.Get();
  Engine::RectTransform* second = img2.Get();
  if (first == nullptr) return;
  const float w = first->rect().width;
  // A zero width would make fmod return NaN.
  if (w <= 0.0f) return;
  float v = std::fmod(scrollOffset, w);
  // fmod keeps the sign of the offset, so a positive remainder moves one width left. With w = 800,
  // offset -1000 gives -200 and 600 for the pictures; offset 300 gives -500 and 300.
  if (v > 0.0f) v -= w;
  Engine::Vector2 p = first->anchoredPosition();
  first->SetAnchoredPosition({v, p.y});
  if (second != nullptr) second->SetAnchoredPosition({v + w, second->anchoredPosition().y});
}

void PuzzlePanel::OnPointerDown(Engine::PointerEventData&) {
  PuzzleManager* board = GetComponent<PuzzleManager>();
  isPressAccepted = board != nullptr && board->BeginCharge();
}

void PuzzlePanel::OnBeginDrag(Engine::PointerEventData& data) { AimAt(data); }

void PuzzlePanel::OnDrag(Engine::PointerEventData& data) { AimAt(data); }

void PuzzlePanel::OnPointerUp(Engine::PointerEventData&) {
  if (!isPressAccepted) return;
  // Cleared before the release, so later drags cannot aim until another press is accepted.
  isPressAccepted = false;
  if (PuzzleManager* board = GetComponent<PuzzleManager>()) board->ReleaseClaw();
}

void PuzzlePanel::AimAt(const Engine::PointerEventData& data) const {
  if (!isPressAccepted) return;
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) return;
  const Engine::Vector3 world = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0.0f});
  if (PuzzleManager* board = GetComponent<PuzzleManager>()) board->MoveClawX(world.x);
}
