// The UI's canvases, graphics and layout components, as layouts name them.
#include "Layout/EngineDeclarations.h"
#include "Render/Camera.h"
#include "Render/ViewSettings.h"
#include "UI/Canvas.h"
#include "UI/CanvasGroup.h"
#include "UI/ContentSizeFitter.h"
#include "UI/GridLayoutGroup.h"
#include "UI/HorizontalLayoutGroup.h"
#include "UI/Image.h"
#include "UI/LayoutElement.h"
#include "UI/LinearLayoutGroup.h"
#include "UI/RawImage.h"
#include "UI/RectMask.h"
#include "UI/Text.h"
#include "UI/VerticalLayoutGroup.h"

namespace Engine {

// A text's font by role; the files are the machine's (Render/ViewSettings.h), not content.
enum class TextFont { Regular, Bold };
// Listing the members makes TextFont a NamedEnum, which gives it the enum ValueCodec: a layout
// writes "Bold", and any other text than the listed names fails with "expected one of Regular,
// Bold".
template <>
struct EnumMembers<TextFont> {
  // A new member must be added here too. Without an entry Parse rejects its name, and Write falls
  // back to its number, which Parse does not accept since it reads strings only.
  static inline const std::pair<const char*, TextFont> list[] = {{"Regular", TextFont::Regular}, {"Bold", TextFont::Bold}};
};
// Every path but the bold one reads as Regular, so the role tells bold from not bold and does not
// identify the file.
inline TextFont FontOf(const std::string& path) {
  return path == ViewSettings::BoldFontPath ? TextFont::Bold : TextFont::Regular;
}

// Padding as [left, right, top, bottom].
template <>
struct ValueCodec<RectOffset> {
  using Parsed = RectOffset;
  // Also the text of the error messages below, so it names the order of the four numbers.
  static std::string Kind() { return "padding [left, right, top, bottom]"; }
  // Read as plain numbers: the four-float codec is the colour's (Color is a vec4).
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    float v[4] = {};
    // Relies on Fail not returning: the loop below indexes four elements with no further check of
    // the array or its size.
    if (!j.is_array() || j.size() != 4) p.Fail("expected " + Kind());
    for (std::size_t i = 0; i < 4; ++i) {
      // Integers and fractions both count as numbers, so [8, 8, 4.5, 4] is read, while [8, 8, "4",
      // 4] fails at the third element.
      if (!j[i].is_number()) p.Fail("expected " + Kind());
      v[i] = j[i].get<float>();
    }
    // Filled by position, so this holds only while RectOffset takes left, right, top, bottom in
    // that order: [10, 20, 5, 0] gives left 10, right 20, top 5 and bottom 0.
    return RectOffset{v[0], v[1], v[2], v[3]};
  }
  // The value is complete once parsed, so the binder is not needed.
  static RectOffset Resolve(const Parsed& v, LayoutBinder&) { return v; }
  // Writes the same order that Parse reads, so a dumped padding can be put back into a layout.
  static LayoutJson Write(const RectOffset& v, const LayoutDumpContext&) {
    return LayoutJson::array({v.left, v.right, v.top, v.bottom});
  }
};

}  // namespace Engine

namespace {

using namespace Engine;
using namespace Engine::Declarations;

// Shared by the horizontal and vertical groups, which both keep these values in
// LinearLayoutSettings; a field added here appears in both. The padding needs the RectOffset
// codec, which must stay specialised above the first use that instantiates it.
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

// Declares each component under the name a layout gives it. References by component type depend on
// this: ValueCodec<Ref<C>> looks up the registered name while parsing and fails when there is
// none.
void Engine::Declarations::DeclareUiGraphicComponentTypes() {
  using R = ComponentRegistry;
  {
    using S = CanvasSettings;
    // All but the camera are members of CanvasSettings, reached through Get and Set; worldCamera
    // has its own getter and setter on Canvas and so goes through PointerGet and PointerSet.
    R::Declare<Canvas>("Canvas")
        .Field("renderMode", Get<Canvas>(&S::renderMode), Set<Canvas>(&S::renderMode))
        .Field("scaleMode", Get<Canvas>(&S::scaleMode), Set<Canvas>(&S::scaleMode))
        .Field("referenceResolution", Get<Canvas>(&S::referenceResolution), Set<Canvas>(&S::referenceResolution))
        .Field("constantScaleFactor", Get<Canvas>(&S::constantScaleFactor), Set<Canvas>(&S::constantScaleFactor))
        .Field("sortingOrder", Get<Canvas>(&S::sortingOrder), Set<Canvas>(&S::sortingOrder))
        .Field("overrideSorting", Get<Canvas>(&S::overrideSorting), Set<Canvas>(&S::overrideSorting))
        .Field("planeDistance", Get<Canvas>(&S::planeDistance), Set<Canvas>(&S::planeDistance))
        .Field("worldCamera", PointerGet<Canvas, Camera>(&Canvas::worldCamera),
               PointerSet<Canvas, Camera>(&Canvas::SetWorldCamera));
  }
  R::Declare<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
  // A layout can add the mask, but there is no property to set on it.
  R::Declare<RectMask>("RectMask");

  {
    // The fields common to graphics go on first, so they precede the sprite and fill fields in
    // declaration order. RawImage and Text follow the same pattern.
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
    auto d = R::Declare<RawImage>("RawImage");
    GraphicFields(d);
    d.Field("texture", &RawImage::texture, &RawImage::SetTexture);
  }
  {
    auto d = R::Declare<Text>("Text");
    GraphicFields(d);
    // The font is the one field here that is translated: "Bold" sets BoldFontPath and "Regular"
    // sets DefaultFontPath, and the getter turns the live path back into a role through FontOf. A
    // layout thus never holds a font's path.
    d.Field("text", &Text::text, &Text::SetText)
        .Field("font", [](const Text& t) { return FontOf(t.fontPath()); },
               [](Text& t, TextFont f) { t.SetFontPath(f == TextFont::Bold ? ViewSettings::BoldFontPath : ViewSettings::DefaultFontPath); })
        .Field("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Field("alignment", &Text::alignment, &Text::SetAlignment)
        .Field("wrapping", &Text::wrapping, &Text::SetWrapping)
        .Field("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
  }
  {
    auto h = R::Declare<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LinearLayoutFields(h);
    auto v = R::Declare<VerticalLayoutGroup>("VerticalLayoutGroup");
    LinearLayoutFields(v);
    using S = GridLayoutSettings;
    // Declared in full because its values live in GridLayoutSettings: the shared helper takes its
    // members from LinearLayoutSettings, so it does not fit even where the names agree, as with
    // padding and spacing.
    R::Declare<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", Get<GridLayoutGroup>(&S::padding), Set<GridLayoutGroup>(&S::padding))
        .Field("cellSize", Get<GridLayoutGroup>(&S::cellSize), Set<GridLayoutGroup>(&S::cellSize))
        .Field("spacing", Get<GridLayoutGroup>(&S::spacing), Set<GridLayoutGroup>(&S::spacing))
        .Field("childAlignment", Get<GridLayoutGroup>(&S::childAlignment), Set<GridLayoutGroup>(&S::childAlignment))
        .Field("constraint", Get<GridLayoutGroup>(&S::constraint), Set<GridLayoutGroup>(&S::constraint))
        .Field("constraintCount", Get<GridLayoutGroup>(&S::constraintCount), Set<GridLayoutGroup>(&S::constraintCount));
  }
  // These last two have no settings struct in between; their own getters and setters are passed
  // directly.
  R::Declare<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
  R::Declare<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight);
}
