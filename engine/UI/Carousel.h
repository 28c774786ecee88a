#pragma once
// A horizontal row of cells that the player drags and that settles with one item in the
// middle. Item i sits at x = (i - position) * cellInterval from the content's centre, so
// position 0 centres the first item and position n-1 the last. Without a data source the items
// are the active children of the content rect, one cell each. With one (SetDataSource), the
// items are many and the cells few: the cells are every child of the content with a rect
// transform (active or not; not those that ignore layout), and the carousel shows the items
// nearest the position on them, hiding the cells it does not need. A cell that starts showing
// an item is filled by fillCell(cell, item); after every move, placeCell(cell, item, offset)
// gets each shown cell's offset from the middle in items (negative: to the left). A drag moves
// the position with the pointer (kept within the first and last item); on release it glides to
// the nearest item in snapSeconds (an ease-out cubic tween, linked to the object; a new press
// or drag kills it). ScrollTo glides to an item, JumpTo goes at once. onPositionChanged(position)
// follows every move; onSelectionChanged(index) follows each change of the middle item. The
// callbacks run guarded. Unscaled time.
#include <functional>
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Runtime/Event.h"
#include "Tween/Tween.h"
#include "UI/EventHandlers.h"

namespace Engine {

struct CarouselSettings {
  // Canvas units between the centres of two neighbouring items.
  float cellInterval = 200.0f;
  float snapSeconds = 0.35f;
};

struct CarouselDataSource {
  int itemCount = 0;
  std::function<void(RectTransform& cell, int item)> fillCell;
  // Optional.
  std::function<void(RectTransform& cell, int item, float offset)> placeCell;
};

class Carousel : public Script<Carousel>,
                 public InitializePotentialDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  Carousel() = default;
  explicit Carousel(const CarouselSettings& settings) : settings_(settings) {}
  // Copies the settings, content, data source and events, not which cell shows which item.
  Carousel(const Carousel& other);

  const CarouselSettings& settings() const { return settings_; }
  void SetSettings(const CarouselSettings& settings);
  // Its own rect when none is set.
  RectTransform* content() const;
  void SetContent(RectTransform* content);

  // Switches to items from `source`: every cell is filled again and the position is kept
  // within the new items.
  void SetDataSource(CarouselDataSource source);
  bool hasDataSource() const { return hasSource_; }
  // Fills every shown cell again (the items' data changed, not their count).
  void ReloadData();

  // The cells: with a data source the reusable ones, else the active children.
  int cellCount() const;
  int itemCount() const;
  float position() const { return position_; }
  // The item nearest the middle; -1 without items.
  int selectedIndex() const { return selected_; }
  // How far item `index` is from the middle, in items (negative: to the left).
  float CellOffset(int index) const { return static_cast<float>(index) - position_; }
  // The cell showing `item`; null when it is not shown.
  RectTransform* CellOf(int item) const;

  // Glides to the item (clamped to the items) over `seconds` (at once for 0 or less).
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
  struct Shown {
    Ref<RectTransform> cell;
    int item = -1;
  };
  void SetPosition(float position);
  // The cells in sibling order.
  void Cells(std::vector<RectTransform*>& out) const;
  // Shows the items around the position on the cells, filling those that change item.
  void ShowItems(const std::vector<RectTransform*>& cells);

  CarouselSettings settings_;
  Ref<RectTransform> content_;
  bool hasSource_ = false;
  CarouselDataSource source_;
  std::vector<Shown> shown_;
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
