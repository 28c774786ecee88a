/*
 * Gives each enum value the text that stands for it in a layout, one EnumMembers specialisation
 * per enum, each holding a static list of text and value pairs. The lists are inline, so many
 * source files can include them and still share one copy. The text is separate from the C++ name:
 * renaming an enumerator leaves existing layouts readable as long as its string stays the same.
 */
#pragma once
// The member names of the engine's enums as layouts write them, for the engine's declarations
// and for a program's own components that have fields of these types.
#include <utility>

#include "Layout/ValueCodec.h"
#include "Physics/Rigidbody2D.h"
#include "Tween/Ease.h"
#include "UI/Canvas.h"
#include "UI/ContentSizeFitter.h"
#include "UI/GridLayoutGroup.h"
#include "UI/Image.h"
#include "UI/Selectable.h"
#include "UI/TextAnchor.h"

namespace Engine {

// An explicit specialisation has to be visible before the first use that would instantiate the
// general template, so code declaring a field of one of these enums includes this header first.
template <>
struct EnumMembers<ImageType> {
  // Each row states its own value, so the rows need not follow the order or the numbers of the
  // enumerators.
  static inline const std::pair<const char*, ImageType> list[] = {
      {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};
template <>
struct EnumMembers<FillMethod> {
  static inline const std::pair<const char*, FillMethod> list[] = {
      {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
};
template <>
struct EnumMembers<FillOrigin> {
  // The origins run anticlockwise from the bottom edge. The list is independent of the fill
  // method's, so it does not by itself rule out a pairing such as Horizontal with Top.
  static inline const std::pair<const char*, FillOrigin> list[] = {
      {"Bottom", FillOrigin::Bottom}, {"Right", FillOrigin::Right}, {"Top", FillOrigin::Top}, {"Left", FillOrigin::Left}};
};
template <>
struct EnumMembers<RigidbodyType2D> {
  // The text carries no "2D" suffix, although the enum type does.
  static inline const std::pair<const char*, RigidbodyType2D> list[] = {
      {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
};
template <>
struct EnumMembers<TextAnchor> {
  // The vertical part comes first and the horizontal second, three of each, which makes nine rows:
  // "UpperLeft", not "LeftUpper".
  static inline const std::pair<const char*, TextAnchor> list[] = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumMembers<CanvasRenderMode> {
  static inline const std::pair<const char*, CanvasRenderMode> list[] = {
      {"ScreenSpace", CanvasRenderMode::ScreenSpace},
      {"CameraSpace", CanvasRenderMode::CameraSpace},
      {"WorldSpace", CanvasRenderMode::WorldSpace}};
};
template <>
struct EnumMembers<CanvasScaleMode> {
  static inline const std::pair<const char*, CanvasScaleMode> list[] = {
      {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
      {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}};
};
template <>
struct EnumMembers<SelectableTransition> {
  // "None" is a value like the other: writing it sets the field, while leaving the property out of
  // a layout sets nothing.
  static inline const std::pair<const char*, SelectableTransition> list[] = {
      {"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}};
};
template <>
struct EnumMembers<FitMode> {
  static inline const std::pair<const char*, FitMode> list[] = {{"Unconstrained", FitMode::Unconstrained},
                                                                {"PreferredSize", FitMode::PreferredSize}};
};
template <>
struct EnumMembers<GridConstraint> {
  // A row names only which count is fixed; the count itself is not part of this value.
  static inline const std::pair<const char*, GridConstraint> list[] = {
      {"Flexible", GridConstraint::Flexible},
      {"FixedColumnCount", GridConstraint::FixedColumnCount},
      {"FixedRowCount", GridConstraint::FixedRowCount}};
};

template <>
struct EnumMembers<Ease> {
  // Linear stands alone, then ten curve families follow with an In, an Out and an InOut form each,
  // 1 + 10 * 3 = 31 rows. A new family needs a row for each of its forms.
  static inline const std::pair<const char*, Ease> list[] = {
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart},
      {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint},
      {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint},
      {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},
      {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc},
      {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},
      {"InBack", Ease::InBack},
      {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
      {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce},
      {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  };
};

}  // namespace Engine
