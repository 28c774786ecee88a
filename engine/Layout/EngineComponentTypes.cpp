// The engine's component types as layouts name them: frames (Transform, RectTransform), the UI,
// animation and audio. Each class is declared once here through its public accessors, in the
// order its properties are set.
#include <utility>

#include "Animation/FrameAnimator.h"
#include "Animation/SkeletonAnimation.h"
#include "Animation/SkeletonGraphic.h"
#include "Audio/AudioSource.h"
#include "Core/RectTransform.h"
#include "Core/Transform.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/EngineEnumMembers.h"
#include "Render/ViewSettings.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/Carousel.h"
#include "UI/ContentSizeFitter.h"
#include "UI/EventTrigger.h"
#include "UI/GridLayoutGroup.h"
#include "UI/HorizontalLayoutGroup.h"
#include "UI/Image.h"
#include "UI/InputField.h"
#include "UI/LayoutElement.h"
#include "UI/RectMask.h"
#include "UI/ScrollView.h"
#include "UI/Slider.h"
#include "UI/Text.h"
#include "UI/Toggle.h"
#include "UI/ToggleGroup.h"
#include "UI/VerticalLayoutGroup.h"

namespace Engine {

// A text's font by role; the files are the machine's (Render/ViewSettings.h), not content.
enum class TextFont { Regular, Bold };
template <>
struct EnumMembers<TextFont> {
  static inline const std::pair<const char*, TextFont> list[] = {{"Regular", TextFont::Regular}, {"Bold", TextFont::Bold}};
};
inline TextFont FontOf(const std::string& path) {
  return path == ViewSettings::BoldFontPath ? TextFont::Bold : TextFont::Regular;
}

// Padding as [left, right, top, bottom].
template <>
struct ValueCodec<RectOffset> {
  using Parsed = RectOffset;
  static std::string Kind() { return "padding [left, right, top, bottom]"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    const Vector4 v = ValueCodec<glm::vec<4, float, glm::defaultp>>::Parse(j, p);
    return RectOffset{v[0], v[1], v[2], v[3]};
  }
  static RectOffset Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(const RectOffset& v, const LayoutDumpContext&) {
    return LayoutJson::array({v.left, v.right, v.top, v.bottom});
  }
};

}  // namespace Engine

namespace {

using namespace Engine;

// A field of a component's settings struct, read with settings() and written with SetSettings.
template <class C, class S, class T>
auto Get(T S::*member) {
  return [member](const C& c) -> T { return c.settings().*member; };
}
template <class C, class S, class T>
auto Set(T S::*member) {
  return [member](C& c, const T& v) {
    S s = c.settings();
    s.*member = v;
    c.SetSettings(s);
  };
}

// A field held as a raw pointer by its component, written in layouts as a reference.
template <class C, class T, class Getter>
auto PointerGet(Getter getter) {
  return [getter](const C& c) { return Ref<T>(std::invoke(getter, c)); };
}
template <class C, class T, class Setter>
auto PointerSet(Setter setter) {
  return [setter](C& c, const Ref<T>& v) { std::invoke(setter, c, v.Get()); };
}

template <class C>
void GraphicFields(ComponentDeclaration<C>& d) {
  d.Field("color", &Graphic::color, &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget,
                                                                  &Graphic::SetRaycastTarget);
}

template <class C>
void SelectableFields(ComponentDeclaration<C>& d) {
  d.Field("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("transition", &Selectable::transition, &Selectable::SetTransition)
      .Field(
          "normalColor", [](const C& c) { return c.colors().normalColor; },
          [](C& c, const Color& v) {
            ColorBlock b = c.colors();
            b.normalColor = v;
            c.SetColors(b);
          })
      .Field(
          "pressedColor", [](const C& c) { return c.colors().pressedColor; },
          [](C& c, const Color& v) {
            ColorBlock b = c.colors();
            b.pressedColor = v;
            c.SetColors(b);
          })
      .Field(
          "disabledColor", [](const C& c) { return c.colors().disabledColor; },
          [](C& c, const Color& v) {
            ColorBlock b = c.colors();
            b.disabledColor = v;
            c.SetColors(b);
          })
      .Field("targetGraphic", PointerGet<C, Graphic>(&Selectable::targetGraphic),
             PointerSet<C, Graphic>(&Selectable::SetTargetGraphic));
}

template <class C>
void LinearLayoutFields(ComponentDeclaration<C>& d) {
  using S = LinearLayoutSettings;
  d.Field("padding", Get<C>(&S::padding), Set<C>(&S::padding))
      .Field("spacing", Get<C>(&S::spacing), Set<C>(&S::spacing))
      .Field("childAlignment", Get<C>(&S::childAlignment), Set<C>(&S::childAlignment))
      .Field("controlChildWidth", Get<C>(&S::controlChildWidth), Set<C>(&S::controlChildWidth))
      .Field("controlChildHeight", Get<C>(&S::controlChildHeight), Set<C>(&S::controlChildHeight))
      .Field("childForceExpandWidth", Get<C>(&S::childForceExpandWidth), Set<C>(&S::childForceExpandWidth))
      .Field("childForceExpandHeight", Get<C>(&S::childForceExpandHeight), Set<C>(&S::childForceExpandHeight));
}

}  // namespace

void Engine::DeclareEngineComponentTypes() {
  using R = ComponentRegistry;

  R::Declare<Transform>("Transform")
      .Field("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Field("localScale", &Transform::localScale, &Transform::SetLocalScale);
  // Anchors and pivot before the size and position that are measured from them.
  R::Declare<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Field("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Field("localScale", &Transform::localScale, &Transform::SetLocalScale);

  {
    using S = CanvasSettings;
    R::Declare<Canvas>("Canvas")
        .Field("renderMode", Get<Canvas>(&S::renderMode), Set<Canvas>(&S::renderMode))
        .Field("scaleMode", Get<Canvas>(&S::scaleMode), Set<Canvas>(&S::scaleMode))
        .Field("referenceResolution", Get<Canvas>(&S::referenceResolution), Set<Canvas>(&S::referenceResolution))
        .Field("constantScaleFactor", Get<Canvas>(&S::constantScaleFactor), Set<Canvas>(&S::constantScaleFactor))
        .Field("sortingOrder", Get<Canvas>(&S::sortingOrder), Set<Canvas>(&S::sortingOrder));
  }
  R::Declare<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
  R::Declare<RectMask>("RectMask");

  {
    auto d = R::Declare<Image>("Image");
    GraphicFields(d);
    d.Field("sprite", &Image::sprite, &Image::SetSprite)
        // "type" names the component in a layout, so the image's own type is "imageType".
        .Field("imageType", &Image::type, &Image::SetType)
        .Field("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Field("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Field("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  }
  {
    auto d = R::Declare<Text>("Text");
    GraphicFields(d);
    d.Field("text", &Text::text, &Text::SetText)
        .Field("font", [](const Text& t) { return FontOf(t.fontPath()); },
               [](Text& t, TextFont f) { t.SetFontPath(f == TextFont::Bold ? ViewSettings::BoldFontPath : ViewSettings::DefaultFontPath); })
        .Field("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Field("alignment", &Text::alignment, &Text::SetAlignment)
        .Field("wrapping", &Text::wrapping, &Text::SetWrapping)
        .Field("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
  }

  {
    auto d = R::Declare<Button>("Button");
    SelectableFields(d);
    d.Field("longPressSeconds", &Button::longPressSeconds, &Button::SetLongPressSeconds)
        .Listener("onClick", &Button::onClick)
        .Listener("onPointerDown", &Button::onPointerDown)
        .Listener("onLongPress", &Button::onLongPress);
  }
  {
    auto d = R::Declare<Toggle>("Toggle");
    SelectableFields(d);
    d.Field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", PointerGet<Toggle, Graphic>(&Toggle::graphic), PointerSet<Toggle, Graphic>(&Toggle::SetGraphic))
        .Field("group", PointerGet<Toggle, ToggleGroup>(&Toggle::group),
               PointerSet<Toggle, ToggleGroup>(&Toggle::SetGroup))
        .Listener("onValueChanged", &Toggle::onValueChanged);
  }
  R::Declare<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
  {
    auto d = R::Declare<Slider>("Slider");
    SelectableFields(d);
    d.Field(
         "minValue", &Slider::minValue, [](Slider& s, float v) { s.SetRange(v, s.maxValue() < v ? v : s.maxValue()); })
        .Field("maxValue", &Slider::maxValue, [](Slider& s, float v) { s.SetRange(s.minValue() > v ? v : s.minValue(), v); })
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .SetterField<Ref<RectTransform>>("fillRect", [](Slider& s, const Ref<RectTransform>& r) { s.SetFillRect(r.Get()); })
        .SetterField<Ref<RectTransform>>("handleRect",
                                         [](Slider& s, const Ref<RectTransform>& r) { s.SetHandleRect(r.Get()); })
        .Listener("onValueChanged", &Slider::onValueChanged);
  }
  {
    using S = ScrollViewSettings;
    R::Declare<ScrollView>("ScrollView")
        .Field("inertia", Get<ScrollView>(&S::inertia), Set<ScrollView>(&S::inertia))
        .Field("decelerationRate", Get<ScrollView>(&S::decelerationRate), Set<ScrollView>(&S::decelerationRate))
        .Field("stopSpeed", Get<ScrollView>(&S::stopSpeed), Set<ScrollView>(&S::stopSpeed))
        .SetterField<Ref<RectTransform>>("content",
                                         [](ScrollView& v, const Ref<RectTransform>& r) { v.SetContent(r.Get()); })
        .SetterField<Ref<RectTransform>>("viewport",
                                         [](ScrollView& v, const Ref<RectTransform>& r) { v.SetViewport(r.Get()); })
        .Listener("onValueChanged", &ScrollView::onValueChanged);
  }
  {
    using S = CarouselSettings;
    R::Declare<Carousel>("Carousel")
        .Field("cellInterval", Get<Carousel>(&S::cellInterval), Set<Carousel>(&S::cellInterval))
        .Field("snapSeconds", Get<Carousel>(&S::snapSeconds), Set<Carousel>(&S::snapSeconds))
        .SetterField<Ref<RectTransform>>("content",
                                         [](Carousel& c, const Ref<RectTransform>& r) { c.SetContent(r.Get()); })
        .Listener("onPositionChanged", &Carousel::onPositionChanged)
        .Listener("onSelectionChanged", &Carousel::onSelectionChanged);
  }
  R::Declare<InputField>("InputField")
      .Field("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Field("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .SetterField<Ref<Text>>("textComponent", [](InputField& f, const Ref<Text>& t) { f.SetTextComponent(t.Get()); })
      .Listener("onValueChanged", &InputField::onValueChanged)
      .Listener("onEndEdit", &InputField::onEndEdit);
  R::Declare<EventTrigger>("EventTrigger");

  {
    auto h = R::Declare<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LinearLayoutFields(h);
    auto v = R::Declare<VerticalLayoutGroup>("VerticalLayoutGroup");
    LinearLayoutFields(v);
    using S = GridLayoutSettings;
    R::Declare<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", Get<GridLayoutGroup>(&S::padding), Set<GridLayoutGroup>(&S::padding))
        .Field("cellSize", Get<GridLayoutGroup>(&S::cellSize), Set<GridLayoutGroup>(&S::cellSize))
        .Field("spacing", Get<GridLayoutGroup>(&S::spacing), Set<GridLayoutGroup>(&S::spacing))
        .Field("childAlignment", Get<GridLayoutGroup>(&S::childAlignment), Set<GridLayoutGroup>(&S::childAlignment))
        .Field("constraint", Get<GridLayoutGroup>(&S::constraint), Set<GridLayoutGroup>(&S::constraint))
        .Field("constraintCount", Get<GridLayoutGroup>(&S::constraintCount), Set<GridLayoutGroup>(&S::constraintCount));
  }
  R::Declare<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
  R::Declare<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight);

  {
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
    GraphicFields(d);
    d.Field("scale", &SkeletonGraphic::scale, &SkeletonGraphic::SetScale);
  }
  R::Declare<FrameAnimator>("FrameAnimator").Field("speed", &FrameAnimator::speed, &FrameAnimator::SetSpeed);
  R::Declare<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Field("volume", &AudioSource::volume, &AudioSource::SetVolume);
}
