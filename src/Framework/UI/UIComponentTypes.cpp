/*
 * Registers the view components with the layout registry by name, so that layouts can set their
 * values and attach listeners. Declare is the one entry point and runs as a single chain of
 * declarations. Values that need a class's own handling go through getter and setter pairs, plain
 * data through member pointers, and events through listener hooks. The looping tweens share one
 * helper for the fields they have in common.
 */
#include "Framework/UI/UIComponentTypes.h"

#include <functional>
#include <utility>

#include "Framework/Localization/LocalizedText.h"
#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/UI/BarTrans.h"
#include "Framework/UI/GuideMask.h"
#include "Framework/UI/HapticButton.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/LoopAlpha.h"
#include "Framework/UI/LoopMove.h"
#include "Framework/UI/LoopRotate.h"
#include "Framework/UI/LoopScale.h"
#include "Framework/UI/OutlineEx.h"
#include "Framework/UI/ResizeBackgroundImage.h"
#include "Framework/UI/RestartMove.h"
#include "Framework/UI/TriggerScale.h"
#include "Framework/UI/UIScrollLoop.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/EngineEnumMembers.h"

// Pairs the SoundType values with their names as text. An explicit specialization has to stand
// before the first use that would instantiate the template, so it is kept above Declare, which
// registers soundType.
template <>
struct Engine::EnumMembers<HapticButton::SoundType> {
  static inline const std::pair<const char*, HapticButton::SoundType> list[] = {{"Go", HapticButton::SoundType::Go},
                                                                               {"Back", HapticButton::SoundType::Back}};
};

namespace {

using Engine::ComponentRegistry;
using Engine::FieldCheck;

// Adds the fields shared by the looping tweens. C has to derive from LoopingTween, since the
// member pointers are taken from that base; the declaration comes by reference, so the caller goes
// on adding to the same one.
template <class C>
void LoopFields(Engine::ComponentDeclaration<C>& d) {
  d.Member("time", &LoopingTween::time).Member("ease", &LoopingTween::ease);
}

}  // namespace

void UIComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  // Set before the first declaration, so a call made while the declarations run returns as well.
  declared = true;

  ComponentRegistry::Declare<OutlineEx>("OutlineEx")
      .Field("outlineColor", &OutlineEx::OutlineColor, &OutlineEx::SetOutlineColor)
      .Field("outlineWidth", &OutlineEx::OutlineWidth, &OutlineEx::SetOutlineWidth);
  ComponentRegistry::Declare<LocalizedText>("LocalizedText")
      .Field("tag", &LocalizedText::tag, &LocalizedText::SetTag, FieldCheck::TextTag);
  // The name "tag" stands for the member txtTag here: it is read directly but written through
  // SetTag.
  ComponentRegistry::Declare<LocalizedTextFormatted>("LocalizedTextFormatted")
      .Field("tag", [](const LocalizedTextFormatted& t) { return t.txtTag; },
             [](LocalizedTextFormatted& t, const std::string& tag) { t.SetTag(tag); }, FieldCheck::TextTag);

  ComponentRegistry::Declare<HapticButton>("HapticButton")
      .Extends("Button")
      .Field("soundType", &HapticButton::soundType, &HapticButton::SetSoundType)
      .Field("priceTxt", [](const HapticButton& b) { return Engine::Ref<Engine::Text>(b.priceTxt()); },
             [](HapticButton& b, const Engine::Ref<Engine::Text>& t) { b.SetPriceTxt(t.Get()); })
      // The screen's listeners stay on the button and go with its clones.
      .ListenerWith<>("hapticOnClick", [](HapticButton& b, std::function<void()> h) {
        b.hapticOnClick().AddSceneListener(std::move(h));
      });

  {
    // Held in a local because LoopFields takes an lvalue reference, which a temporary at the head
    // of a chain can't bind to.
    auto move = ComponentRegistry::Declare<LoopMove>("LoopMove");
    LoopFields(move);
    move.Member("startValue", &LoopMove::startValue).Member("endValue", &LoopMove::endValue);
    // RestartMove has no fields of its own, it only overrides the loop type; its values are those
    // of LoopMove.
    ComponentRegistry::Declare<RestartMove>("RestartMove").Extends("LoopMove");
    auto rotate = ComponentRegistry::Declare<LoopRotate>("LoopRotate");
    LoopFields(rotate);
    rotate.Member("startValue", &LoopRotate::startValue).Member("endValue", &LoopRotate::endValue);
    auto scale = ComponentRegistry::Declare<LoopScale>("LoopScale");
    LoopFields(scale);
    scale.Member("startValue", &LoopScale::startValue).Member("endValue", &LoopScale::endValue);
    auto alpha = ComponentRegistry::Declare<LoopAlpha>("LoopAlpha");
    LoopFields(alpha);
    alpha.Member("startValue", &LoopAlpha::startValue).Member("endValue", &LoopAlpha::endValue);
  }
  // TriggerScale takes end - start once in its Start, so an end written after that no longer
  // changes the pulse, while a later start still moves its base.
  ComponentRegistry::Declare<TriggerScale>("TriggerScale")
      .Member("speed", &TriggerScale::speed)
      .Member("start", &TriggerScale::start)
      .Member("end", &TriggerScale::end)
      .Method("Trigger", &TriggerScale::Trigger);
  ComponentRegistry::Declare<BarTrans>("BarTrans")
      .Member("BarImg", &BarTrans::BarImg)
      .Member("BarMask", &BarTrans::BarMask)
      .Member("Handle", &BarTrans::Handle)
      .Member("Txt", &BarTrans::Txt);
  ComponentRegistry::Declare<ItemBgTemplate>("ItemBgTemplate").Member("bgImgList", &ItemBgTemplate::bgImgList);
  ComponentRegistry::Declare<ResizeBackgroundImage>("ResizeBackgroundImage");
  // Listeners receive the cell and its item index, or -1 when the cell is parked without an item.
  ComponentRegistry::Declare<UIScrollLoop>("UIScrollLoop").Listener("onUpdateItem", &UIScrollLoop::onUpdateItem);
  ComponentRegistry::Declare<GuideMask>("GuideMask")
      .Field("color", &Engine::Graphic::color, &Engine::Graphic::SetColor)
      .Field("raycastTarget", &Engine::Graphic::raycastTarget, &Engine::Graphic::SetRaycastTarget);
}
