// The UI's controls and its event system, as layouts name them; a control's events are
// listeners a layout wires.
#include "Layout/EngineDeclarations.h"
#include "UI/Button.h"
#include "UI/Carousel.h"
#include "UI/EventSystem.h"
#include "UI/EventTrigger.h"
#include "UI/InputField.h"
#include "UI/ScrollView.h"
#include "UI/Slider.h"
#include "UI/Text.h"
#include "UI/Toggle.h"
#include "UI/ToggleGroup.h"

namespace {

using namespace Engine;
using namespace Engine::Declarations;

// Registers the UI's event system and controls, tying the names in a layout to getters, setters
// and events. Button, Toggle and Slider first pass their open declaration through one shared
// helper, which adds the Selectable fields, and then chain on their own; C must derive from
// Selectable for those member pointers to fit. Properties are applied in declaration order, so the
// order of the chained calls matters, above all for the slider's range.
template <class C>
void SelectableFields(ComponentDeclaration<C>& d) {
  d.Field("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("transition", &Selectable::transition, &Selectable::SetTransition)
      .Field(
          "normalColor", [](const C& c) { return c.colors().normalColor; },
          [](C& c, const Color& v) {
            // SetColors takes a whole ColorBlock, so one colour is changed in a copy of the
            // current block. A layout that gives normalColor and then disabledColor keeps both;
            // starting from a fresh block would lose the colours set before.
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

}  // namespace

void Engine::Declarations::DeclareUiControlComponentTypes() {
  using R = ComponentRegistry;
  R::Declare<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold, &EventSystem::SetDragThreshold);

  {
    // Kept in a variable because the helper takes the declaration by reference; the button's own
    // fields then go on the same object.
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
    // Each end is set alone, and the other is moved along when the two would cross. With a current
    // maximum of 1, a layout's minValue 5 gives SetRange(5, 5), and its maxValue 10 then gives
    // SetRange(5, 10). The value comes after both ends, so that it is set against the final range.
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
    // The first three fields live in ScrollViewSettings, so Get and Set take members of that
    // struct and the component as template argument. A content or viewport path that resolves to
    // nothing reaches its setter as null.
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
  // Parsing a textComponent path fails unless Text is registered, so
  // DeclareUiGraphicComponentTypes must have run before a layout that uses this field is parsed.
  R::Declare<InputField>("InputField")
      .Field("text", &InputField::text, &InputField::SetTextWithoutNotify)
      .Field("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
      .SetterField<Ref<Text>>("textComponent", [](InputField& f, const Ref<Text>& t) { f.SetTextComponent(t.Get()); })
      .Listener("onValueChanged", &InputField::onValueChanged)
      .Listener("onEndEdit", &InputField::onEndEdit);
  // Has no fields or listeners here: a layout can add the component but sets nothing on it.
  R::Declare<EventTrigger>("EventTrigger");
}
