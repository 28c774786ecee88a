#pragma once
// The base of every popup. ShowPopup activates the popup's object, keeps the parent and the
// argument it was given (their meaning belongs to the popup; 0 for most) and calls OnShow, also
// when the popup was already shown. HidePopup calls OnHide, deactivates the object and then runs
// OnHideEvent once: the event is taken and cleared before it runs, so an action that shows the
// popup again may set the event for the next hide.
//
//   class ShopPopup : public Engine::Script<ShopPopup, PopupBase> { void OnShow() override; };
#include <cstdint>
#include <functional>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"

class PopupBase : public Engine::Script<PopupBase> {
 public:
  void ShowPopup(Engine::Transform* parent, std::int64_t argument);
  void HidePopup();

  Engine::Transform* Parent() const { return parent_.Get(); }
  std::int64_t Argument() const { return argument_; }
  // Run once after the next hide; set or chained by callers before or while the popup shows.
  std::function<void()> OnHideEvent;

 protected:
  PopupBase() = default;
  PopupBase(const PopupBase&) = default;

  // Fills the popup from Parent() and Argument().
  virtual void OnShow() = 0;
  virtual void OnHide() {}

 private:
  Engine::Ref<Engine::Transform> parent_;
  std::int64_t argument_ = 0;
};
