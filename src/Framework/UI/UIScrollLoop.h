#pragma once
// A recycling list over a (vertical) scroll view: a pool of cells, laid out once by the
// content's layout group, stands for any number of data items. TakeOver records the cells (not
// those that ignore layout), where the first one sits and the step between lines and columns,
// and switches the content's layout group and size fitter off. SetCount sizes the content for
// the items and fills the cells anew. On each scroll of the view the cells whose item is still
// in view stay; the others move to the items coming into view and onUpdateItem(cell, index)
// tells the owner to fill them (index -1: no item left, the cell is parked far above the
// content). Item i sits on line i / cellsPerLine (lines run down) and in column
// i % cellsPerLine (columns run right), as the engine's layout groups place them; the cells are
// of one size. The pool should hold at least one line more than the viewport shows.
// A faulty set-up (no view or content, no layout group, fewer than two cells, all cells on one
// line) or a negative count is reported and changes nothing. A copy starts without a view.
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Math/Vector.h"
#include "Runtime/Event.h"
#include "UI/ScrollView.h"

class UIScrollLoop : public Engine::Script<UIScrollLoop> {
 public:
  // Where a cell with no item left is parked: out of view above the content.
  static constexpr int ParkedIndex = -50;

  UIScrollLoop() = default;
  UIScrollLoop(const UIScrollLoop& other) : Script(other) {}

  // Records the view's cells and takes their placing over; false, reported, when it cannot.
  bool TakeOver(Engine::ScrollView* view);
  // `count` items: the content gets their lines, cells below the count are shown (the others
  // hidden) and every shown cell is filled once through onUpdateItem.
  void SetCount(int count);
  // Brings the cells up to the content's offset. Runs on each scroll the view raises; call it
  // after moving the content silently.
  void Refresh();

  // (cell, item index or -1), for each cell given a new item.
  Engine::Event<Engine::RectTransform*, int>& onUpdateItem() { return onUpdateItem_; }

  bool tookOver() const { return view_.Get() != nullptr; }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  int cellsPerLine() const { return cellsPerLine_; }
  // The step between columns (x; 0 for a single column) and between lines (y).
  Engine::Vector2 spacing() const { return spacing_; }
  int count() const { return count_; }
  // The item `cell` shows; -1 for none or for a cell not in the pool.
  int IndexOf(const Engine::RectTransform* cell) const;
  // The anchored position of item `index` (any index, negative ones above the first line).
  Engine::Vector2 PositionOf(int index) const;

 protected:
  void OnDestroy() override;

 private:
  struct Cell {
    Engine::Ref<Engine::RectTransform> rect;
    int index = -1;
  };
  // The first line of items in view, from how far the content's top has moved above the
  // viewport's top.
  int FirstVisibleLine() const;
  void Place(Cell& cell, int index);

  Engine::Ref<Engine::ScrollView> view_;
  Engine::Event<Engine::Vector2>::Token scrollToken_ = 0;
  Engine::Event<Engine::RectTransform*, int> onUpdateItem_;
  std::vector<Cell> cells_;
  Engine::Vector2 firstPosition_{0.0f};
  // From the content's top edge down to the first cell's top edge.
  float firstTop_ = 0.0f;
  // The content's height with the pool's own lines, as the layout left it.
  float pooledHeight_ = 0.0f;
  int cellsPerLine_ = 1;
  Engine::Vector2 spacing_{0.0f};
  int count_ = 0;
  // Refresh's scratch: which slots a cell holds, and the cells to move.
  std::vector<bool> held_;
  std::vector<Cell*> moving_;
};
