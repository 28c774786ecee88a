#pragma once
// The engine's own declarations to the layout registry, one file per module (frames, UI
// graphics and layout, UI controls, animation, audio, physics), run in that order by
// DeclareEngineComponentTypes, and the accessors they share. Internal to Layout/.
#include <functional>

#include "Core/Ref.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/EngineEnumMembers.h"
#include "UI/Graphic.h"

namespace Engine::Declarations {

void DeclareFrameComponentTypes();
void DeclareUiGraphicComponentTypes();
void DeclareUiControlComponentTypes();
void DeclareAnimationComponentTypes();
void DeclareAudioComponentTypes();
void DeclarePhysicsComponentTypes();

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

}  // namespace Engine::Declarations
