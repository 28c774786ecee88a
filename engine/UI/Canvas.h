#pragma once
// The root of a tree of graphics that is drawn together. A screen-space canvas covers the
// screen: its rect is the screen divided by its scale factor, so its contents are laid out in
// reference units (720 x 1280 by default) and the scale factor fits that reference into the
// screen (the smaller of the two ratios). A camera-space canvas has the same rect, placed in its
// camera's world (its own or the main one; without any it is drawn as screen space): centred on
// the camera, planeDistance in front of it and scaled to fill its view, so its children's world
// points are the camera's (a pointer's world point is where the canvas shows it). A world canvas is placed like any object and drawn
// through its camera. Canvases draw in ascending sortingOrder (ties in hierarchy order), so the
// one with the highest order is on top. A canvas inside another is part of it, drawn through
// its root's camera at its root's scale, unless it overrides sorting: then it (with its tree)
// draws and takes hits at its own sortingOrder among all canvases. Pointer positions reach
// canvas space through ScreenToCanvasPoint. The texture channels beyond the first reach the
// materials' shaders of its graphics only when the canvas passes them (additionalShaderChannels;
// none by default).
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Render/Camera.h"
#include "Render/ShaderChannels.h"
#include "Render/ViewSettings.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpace, CameraSpace, WorldSpace };
enum class CanvasScaleMode {
  ScaleWithScreenSize,  // the reference size fitted into the screen
  ConstantPixelSize,    // constantScaleFactor canvas units per pixel
};

struct CanvasSettings {
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{ViewSettings::ReferenceWidth, ViewSettings::ReferenceHeight};
  float constantScaleFactor = 1.0f;
  int sortingOrder = 0;
  // A nested canvas draws at its own sortingOrder instead of as a part of the canvas above.
  bool overrideSorting = false;
  // Camera space: world units in front of the camera.
  float planeDistance = ViewSettings::CameraCanvasPlaneDistance;
  ShaderChannels additionalShaderChannels = ShaderChannels::None;
};

class Canvas : public Script<Canvas> {
 public:
  Canvas() = default;
  explicit Canvas(const CanvasSettings& settings) : settings_(settings) {}
  Canvas(const Canvas&) = default;

  const CanvasSettings& settings() const { return settings_; }
  void SetSettings(const CanvasSettings& settings) { settings_ = settings; }
  int sortingOrder() const { return settings_.sortingOrder; }
  void SetSortingOrder(int order) { settings_.sortingOrder = order; }
  bool overrideSorting() const { return settings_.overrideSorting; }
  void SetOverrideSorting(bool value) { settings_.overrideSorting = value; }
  ShaderChannels additionalShaderChannels() const { return settings_.additionalShaderChannels; }
  void SetAdditionalShaderChannels(ShaderChannels channels) { settings_.additionalShaderChannels = channels; }
  CanvasRenderMode renderMode() const { return settings_.renderMode; }
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  // The camera the canvas draws through: for a root camera-space or world canvas its own or the
  // main one; for a nested canvas its root's; null for screen space (or with no camera).
  Camera* camera() const;
  // The topmost canvas above it (itself when there is none).
  const Canvas* rootCanvas() const;

  // Screen pixels per canvas unit at the current screen size (of the root canvas, for a nested
  // one).
  float scaleFactor() const;
  // Made in place of a plain transform when first asked for, as for graphics.
  RectTransform* rectTransform() const;
  // A screen point (pixels from the lower left) in the canvas rect's local space.
  Vector2 ScreenToCanvasPoint(const Vector2& screen) const;
  // A world point of this canvas's tree in screen pixels (lower left, y up).
  Vector2 WorldToScreenPoint(const Vector3& world) const;

  // Fits a root screen-space canvas to the screen and places a root camera-space one in its
  // camera's view (done each frame before drawing).
  void FitToScreen();
  // True when no canvas is above it.
  bool isRootCanvas() const;

  // True for a root canvas, and for a nested one that overrides sorting.
  bool hasOwnSortOrder() const { return settings_.overrideSorting || isRootCanvas(); }

  // The active, enabled canvases that have their own sort order (the roots and the nested ones
  // that override sorting) in draw order: ascending sortingOrder, ties in hierarchy order (the
  // active scene's objects, then the kept ones; a canvas before those below it). Each draws
  // its tree but for the trees of the others in the list. Kept from enable and disable notices
  // and sorted again only when an order or a place in the hierarchy changed, so the batcher
  // (each frame) and the raycaster (each pointer event) do not search the scene.
  static std::vector<Canvas*> CanvasesInDrawOrder();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasSettings settings_;
  Ref<Camera> worldCamera_;
};

}  // namespace Engine
