#pragma once
// The root of a tree of graphics that is drawn together. A screen-space canvas covers the
// screen: its rect is the screen divided by its scale factor, so its contents are laid out in
// reference units (720 x 1280 by default) and the scale factor fits that reference into the
// screen (the smaller of the two ratios). A world canvas is placed like any object and drawn
// through its camera (the main camera when none is set). Canvases draw in ascending
// sortingOrder (ties in hierarchy order), so the one with the highest order is on top; a canvas
// inside another canvas is part of it. Pointer positions reach canvas space through
// ScreenToCanvasPoint. The texture channels beyond the first reach the materials' shaders of its
// graphics only when the canvas passes them (additionalShaderChannels; none by default).
#include <vector>

#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Render/Camera.h"
#include "Render/ShaderChannels.h"
#include "Render/ViewSettings.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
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
  ShaderChannels additionalShaderChannels() const { return settings_.additionalShaderChannels; }
  void SetAdditionalShaderChannels(ShaderChannels channels) { settings_.additionalShaderChannels = channels; }
  CanvasRenderMode renderMode() const { return settings_.renderMode; }
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  // The camera a world canvas draws through (its own or the main one); null for screen space.
  Camera* camera() const;

  // Screen pixels per canvas unit (for a screen-space canvas at the current screen size).
  float scaleFactor() const;
  // Made in place of a plain transform when first asked for, as for graphics.
  RectTransform* rectTransform() const;
  // A screen point (pixels from the lower left) in the canvas rect's local space.
  Vector2 ScreenToCanvasPoint(const Vector2& screen) const;
  // A world point of this canvas's tree in screen pixels (lower left, y up).
  Vector2 WorldToScreenPoint(const Vector3& world) const;

  // Fits a screen-space canvas to the screen (done each frame before drawing).
  void FitToScreen();
  // True when no canvas is above it.
  bool isRootCanvas() const;

  // The active, enabled root canvases in draw order: ascending sortingOrder, ties in hierarchy
  // order (the active scene's objects, then the kept ones). Kept from enable and disable
  // notices and sorted again only when an order or a place in the hierarchy changed, so the
  // batcher (each frame) and the raycaster (each pointer event) do not search the scene.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasSettings settings_;
  Ref<Camera> worldCamera_;
};

}  // namespace Engine
