#pragma once
// The tutorial's overlay: darkens everything but a rectangular hole over the control the player
// is asked to tap, and catches every tap outside the hole (taps inside go on to what lies
// below). The hole is a child named HoleName; FocusOn copies the target's shape onto it and
// places it over the target once, so a target moving later does not move the hole. The drawn
// hole follows the hole child every late update and closes while the child is inactive; the
// overlay's pivot must be at its centre, as the frame is drawn around its origin.
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Math/Vector.h"
#include "UI/Graphic.h"
#include "UI/RaycastFilter.h"

class GuideMask : public Engine::Script<GuideMask, Engine::Graphic>, public Engine::RaycastFilter {
 public:
  static constexpr const char* HoleName = "Hole";

  GuideMask() = default;
  GuideMask(const GuideMask&) = default;

  // The overlay initialised last; null when none is alive.
  static GuideMask* Self() { return self_.Get(); }

  // Finds the hole child, becomes Self and hides.
  void Init();
  void Hide();
  void FocusOn(Engine::RectTransform* target);
  // Takes the hole's current bounds; rebuilds the mesh when they changed.
  void RefreshHole();

  Engine::RectTransform* Hole() const { return hole_.Get(); }
  Engine::RectTransform* Target() const { return target_.Get(); }
  Engine::Vector2 HoleMin() const { return holeMin_; }
  Engine::Vector2 HoleMax() const { return holeMax_; }

  bool IsRaycastLocationValid(const Engine::Vector2& screen, const Engine::Camera* camera) const override;

 protected:
  void LateUpdate() override { RefreshHole(); }
  void OnPopulateMesh(Engine::Mesh& mesh) override;

 private:
  Engine::Ref<Engine::RectTransform> hole_;
  Engine::Ref<Engine::RectTransform> target_;
  Engine::Vector2 holeMin_{0.0f};
  Engine::Vector2 holeMax_{0.0f};

  static inline Engine::Ref<GuideMask> self_;
};
