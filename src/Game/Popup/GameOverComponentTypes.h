#pragma once
// Declares the result popup's components (GameOver and its reward cell) to the layout registry,
// with the fields their layouts wire. Declared before the popup registry that refers to them.
// A second call does nothing.
namespace GameOverComponentTypes {
void Declare();
}  // namespace GameOverComponentTypes
