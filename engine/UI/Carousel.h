#pragma once
// A horizontal row of cells that the player drags and that settles with one cell in the
// middle. The cells are the active children of the content rect, placed `cellInterval` apart
// around the content's centre: cell i sits at x = (i - position) * cellInterval, so position
// 0 centres the first cell and position n-1 the last. A drag moves the position with the
// pointer (kept within the first and last cell); on release it glides to the nearest cell in
// snapSeconds (an ease-out cubic tween, linked to the object; a new press or drag kills it).
// ScrollTo glides to a cell, JumpTo goes at once.
// onPositionChanged(position) follows every move (cells can animate from their offset);
// onSelectionChanged(index) follows each change of the centre cell. Unscaled time.
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Runtime/Event.h"
#include "Tween/Tween.h"
#include "UI/EventHandlers.h"

namespace Engine {

struct CarouselSettings {
  // Canvas units between the centres of two neighbouring cells.
  float cellInterval = 200.0f;
  float snapSeconds = 0.35f;
};

class Carousel : public Script<Carousel>,
                 public InitializePotentialDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  Carousel() = default;
  explicit Carousel(const CarouselSettings& settings) : settings_(settings) {}
  Carousel(const Carousel&) = default;

  const CarouselSettings& settings() const { return settings_; }
  void SetSettings(const CarouselSettings& settings);
  // Its own rect when none is set.
  RectTransform* content() const;
  void SetContent(RectTransform* content);

  int cellCount() const;
  float position() const { return position_; }
  // The cell nearest the middle; -1 without cells.
  int selectedIndex() const { return selected_; }
  // How far cell `index` is from the middle, in cells (negative: to the left).
  float CellOffset(int index) const { return static_cast<float>(index) - position_; }

  // Glides to the cell (clamped to the cells) over `seconds` (at once for 0 or less).
  void ScrollTo(int index, float seconds);
  void JumpTo(int index) { ScrollTo(index, 0.0f); }
  bool isMoving() const { return glide_.IsActive(); }

  Event<float>& onPositionChanged() { return onPositionChanged_; }
  Event<int>& onSelectionChanged() { return onSelectionChanged_; }

  // Places the cells for the current position (done on every move; call after adding cells).
  void Refresh();

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void SetPosition(float position);

  CarouselSettings settings_;
  Ref<RectTransform> content_;
  float position_ = 0.0f;
  int selected_ = -1;
  bool dragging_ = false;
  float dragStartPosition_ = 0.0f;
  Vector2 pressLocal_{0.0f};
  Tween glide_;
  Event<float> onPositionChanged_;
  Event<int> onSelectionChanged_;
};

}  // namespace Engine
