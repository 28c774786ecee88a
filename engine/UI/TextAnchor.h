#pragma once
// Where text sits in its rect, and where a layout group places its children in the space left
// over: a row (upper, middle, lower) and a column (left, centre, right). Its own header, so
// layouts use it without the text and font machinery.
namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

}  // namespace Engine
