// The skeleton and frame animation views, as layouts name them.
#include "Animation/FrameAnimator.h"
#include "Animation/SkeletonAnimation.h"
#include "Animation/SkeletonGraphic.h"
#include "Layout/EngineDeclarations.h"

void Engine::Declarations::DeclareAnimationComponentTypes() {
  using R = ComponentRegistry;
  {
    // Properties are applied in the order declared here, whatever their order in the layout, so
    // the starting animation, loop and skin are in the settings before skeletonData is applied.
    // Those three write straight into the settings struct; the others go through the component's
    // setters.
    R::Declare<SkeletonAnimation>("SkeletonAnimation")
        .Field("startingAnimation", [](const SkeletonAnimation& a) { return a.settings().startingAnimation; },
               [](SkeletonAnimation& a, const std::string& v) { a.settings().startingAnimation = v; })
        .Field("startingLoop", [](const SkeletonAnimation& a) { return a.settings().startingLoop; },
               [](SkeletonAnimation& a, bool v) { a.settings().startingLoop = v; })
        .Field("initialSkin", [](const SkeletonAnimation& a) { return a.settings().initialSkin; },
               [](SkeletonAnimation& a, const std::string& v) { a.settings().initialSkin = v; })
        .Field("timeScale", &SkeletonAnimation::timeScale, &SkeletonAnimation::SetTimeScale)
        .Field("freeze", &SkeletonAnimation::freeze, &SkeletonAnimation::SetFreeze)
        .Field("alpha", &SkeletonAnimation::alpha, &SkeletonAnimation::SetAlpha)
        .Field("skeletonData", &SkeletonAnimation::skeletonData, &SkeletonAnimation::SetSkeletonData);
  }
  {
    auto d = R::Declare<SkeletonGraphic>("SkeletonGraphic");
    // Adds color and raycastTarget, which are therefore set before scale. The declaration is kept
    // in a variable because GraphicFields takes it by non-const reference, which a temporary
    // cannot bind to.
    GraphicFields(d);
    d.Field("scale", &SkeletonGraphic::scale, &SkeletonGraphic::SetScale);
  }
  R::Declare<FrameAnimator>("FrameAnimator").Field("speed", &FrameAnimator::speed, &FrameAnimator::SetSpeed);
}
