#pragma once
// Declares the claw board's components (the board, its panel and background, the claw, the
// items, the special icons) to the layout registry, with the fields their layouts wire. A second
// call does nothing.
namespace PuzzleComponentTypes {
void Declare();
}  // namespace PuzzleComponentTypes
