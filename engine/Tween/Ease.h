#pragma once

namespace Engine {

// Easing curves: map the linear progress t in [0, 1] to the eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot on the way). For a curve of keys, see EaseCurve.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace Engine
