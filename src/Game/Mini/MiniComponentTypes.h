#pragma once
// Declares the mini games' components (the frame, the tower with its rooms and elements, the
// pipe board with its tiles) to the layout registry, with the fields their layouts wire. A
// second call does nothing.
namespace MiniComponentTypes {
void Declare();
}  // namespace MiniComponentTypes
