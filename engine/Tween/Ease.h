#pragma once

namespace Engine {

// Easing curves: map the linear progress t in [0, 1] to the eased progress.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace Engine
