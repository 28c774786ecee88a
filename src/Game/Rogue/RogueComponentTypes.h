#pragma once
// Declares the buff choice screen's components (the panel and its cards) to the layout
// registry, with the fields their layouts wire. A second call does nothing.
namespace RogueComponentTypes {
void Declare();
}  // namespace RogueComponentTypes
