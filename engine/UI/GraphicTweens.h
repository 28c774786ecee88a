#pragma once
// Tweens of what a canvas shows: a graphic's colour or alpha and a canvas group's alpha, each a
// Tweens::To over the property's getter and setter (see TransformTweens): the start value is
// read when the tween starts, the tween is bound to the target's object and dies with it, and a
// null target gives an empty handle.
#include "Tween/Tweens.h"
#include "UI/CanvasGroup.h"
#include "UI/Graphic.h"

namespace Engine {

class GraphicTweens {
 public:
  static Tween Alpha(Graphic* g, float end, float duration) {
    return Tweens::To(g, &Graphic::alpha, &Graphic::SetAlpha, end, duration);
  }
  static Tween Color(Graphic* g, Engine::Color end, float duration) {
    return Tweens::To(g, &Graphic::color, &Graphic::SetColor, end, duration);
  }
  static Tween Alpha(CanvasGroup* group, float end, float duration) {
    return Tweens::To(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, end, duration);
  }
};

}  // namespace Engine
