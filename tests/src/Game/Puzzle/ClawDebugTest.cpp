/*
 * Prints the positions of the claw and its fingers over the first five frames, then the transform
 * tree from two levels above the board, and checks none of it.
 */
#include "ClawBoardFixture.h"
#include <iostream>
#include "UI/Canvas.h"

namespace {
// Depth 0 to 3 is printed, so four levels at most, each indented by two more spaces; deeper
// children are cut off.
void Dump(const Engine::Transform* t, int depth) {
  if (depth > 3) return;
  auto p = t->position();
  std::cout << std::string(depth * 2, ' ') << t->gameObject()->name() << " world " << p.x << "," << p.y
            << " local " << t->localPosition().x << "," << t->localPosition().y << " scale " << t->lossyScale().x << "\n";
  for (std::size_t i = 0; i < t->childCount(); ++i) Dump(t->GetChild(i), depth + 1);
}
class ClawDebugTest : public ClawBoardFixture {};
TEST_F(ClawDebugTest, Dump) {
  PuzzleManager* b = MakeBoard();
  for (int i = 0; i < 5; ++i) {
    auto* c = b->claw->transform();
    std::cout << "frame " << i << " claw local " << c->localPosition().y << " world " << c->position().y << " steps " << b->stepCount() << " rb " << b->claw->rb->position().y << "\n";
    for (auto& f : b->claw->fingers) std::cout << "   finger " << f->transform()->position().x << "," << f->transform()->position().y << " local " << f->transform()->localPosition().y << "\n";
    Step(1);
  }
  Dump(b->transform()->parent()->parent(), 0);
}
}  // namespace
