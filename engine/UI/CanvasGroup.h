#pragma once
// Settings over a whole subtree of a canvas: an alpha that multiplies every graphic's alpha
// below it (nested groups multiply), and two flags the pointer raycaster reads: interactable
// (widgets below take no input when false) and blocksRaycasts (graphics below are not hit when
// false). A disabled group, or one on an inactive object, has no effect. The Of* queries walk
// from an object up to its root, so they hold for any object, grouped or not. A change of
// interactable, or the group going on or off, tells the controls below at once, so they take
// their disabled look; a control moved under a group by reparenting takes it on its next change.
#include "Core/Script.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Script<CanvasGroup> {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // The product of the alphas of the enabled groups on the object and above it (1 for none).
  static float AlphaOf(const GameObject* go);
  // False when an enabled group on the object or above it says no.
  static bool InteractableOf(const GameObject* go);
  static bool BlocksRaycastsOf(const GameObject* go);

 protected:
  void OnEnable() override { NotifyControls(); }
  void OnDisable() override { NotifyControls(); }

 private:
  // Tells every control (Selectable) in the subtree that what the groups allow has changed.
  void NotifyControls() const;

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace Engine
