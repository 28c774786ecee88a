#pragma once
// The claw board's panel: the pointer surface of a claw round and the board's scrolling
// background. A press asks the board to start charging; when it was accepted, drags aim the
// claw (the pointer's world x through the main camera) and the release drops it. A press the
// board refused is ignored to its end. The background is two copies of one picture side by
// side, laid out from scrollOffset.
#include <functional>

#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/EventHandlers.h"

class PuzzlePanel : public Engine::Script<PuzzlePanel>,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler,
                    public Engine::BeginDragHandler,
                    public Engine::DragHandler {
 public:
  Engine::Ref<Engine::RectTransform> img1;
  Engine::Ref<Engine::RectTransform> img2;
  float scrollOffset = 0.0f;

  // The last press started a charge.
  bool isPressAccepted = false;

  // Tweens scrollOffset down by `offset` over `duration` seconds (in-out quartic, under the game
  // speed), laying the two copies out at each step; `done` runs at the end.
  void ScrollBoardBackground(float offset, float duration, std::function<void()> done);
  // Places img1 at x = v and img2 at x = v + w, with w the width of img1 and v the offset
  // wrapped into (-w, 0].
  void LayoutBackground();

  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;

 private:
  void AimAt(const Engine::PointerEventData& data) const;
};
