/*
 * Turns linear progress into eased progress by keeping one basic formula per curve family and
 * deriving the other forms from it. Evaluate picks the family and form; InOf holds the formulas,
 * OutFrom mirrors them and InOutFrom joins two half-size copies. Bounce goes the other way round:
 * OutBounce is its formula and the in form is the mirror. Nothing here keeps state or clamps t, so
 * its range is up to the caller.
 */
#include "Tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

// Four arcs of one parabola, each shifted to its own centre. n equals d * d, which makes
// neighbouring arcs meet at 1: at t = 2 / d the second gives 0.25 + 0.75. Changing one constant
// alone breaks the joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }

float InOf(Ease ease, float t);

// The out and in-out forms are made from the in form, so each curve is written once.
float OutFrom(Ease in, float t) { return 1.0f - InOf(in, 1.0f - t); }
float InOutFrom(Ease in, float t) {
  return t < 0.5f ? 0.5f * InOf(in, 2.0f * t) : 1.0f - 0.5f * InOf(in, 2.0f - 2.0f * t);
}

float InOf(Ease ease, float t) {
  switch (ease) {
    case Ease::InQuad: return InPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    // The power alone would start at 2^-10, about 0.001, so 0 is returned outright.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    // Without the max, a t beyond 1 would take the root of a negative number and give NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::InElastic: {
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      // A quarter period of shift puts the sine at -1 when t = 1, so the wave lands on 1.
      constexpr float s = ElasticPeriod / 4.0f;
      const float u = t - 1.0f;
      return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * Pi) / ElasticPeriod);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    default: return t;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: case Ease::InCubic: case Ease::InQuart: case Ease::InQuint: case Ease::InSine:
    case Ease::InExpo: case Ease::InCirc: case Ease::InBack: case Ease::InElastic: case Ease::InBounce:
      return InOf(ease, t);
    case Ease::OutQuad: return OutFrom(Ease::InQuad, t);
    case Ease::OutCubic: return OutFrom(Ease::InCubic, t);
    case Ease::OutQuart: return OutFrom(Ease::InQuart, t);
    case Ease::OutQuint: return OutFrom(Ease::InQuint, t);
    case Ease::OutSine: return OutFrom(Ease::InSine, t);
    case Ease::OutExpo: return OutFrom(Ease::InExpo, t);
    case Ease::OutCirc: return OutFrom(Ease::InCirc, t);
    case Ease::OutBack: return OutFrom(Ease::InBack, t);
    case Ease::OutElastic: return OutFrom(Ease::InElastic, t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutQuad: return InOutFrom(Ease::InQuad, t);
    case Ease::InOutCubic: return InOutFrom(Ease::InCubic, t);
    case Ease::InOutQuart: return InOutFrom(Ease::InQuart, t);
    case Ease::InOutQuint: return InOutFrom(Ease::InQuint, t);
    case Ease::InOutSine: return InOutFrom(Ease::InSine, t);
    case Ease::InOutExpo: return InOutFrom(Ease::InExpo, t);
    case Ease::InOutCirc: return InOutFrom(Ease::InCirc, t);
    case Ease::InOutBack: return InOutFrom(Ease::InBack, t);
    case Ease::InOutElastic: return InOutFrom(Ease::InElastic, t);
    case Ease::InOutBounce: return InOutFrom(Ease::InBounce, t);
  }
  return t;
}

}  // namespace Engine
