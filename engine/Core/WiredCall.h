#pragma once
// The handler of a wired listener (Event::AddWired): a target object held by handle and what
// to call on it. When the event's component is cloned with a tree that holds the target, the
// copy's handle names the target's clone (CloneContext), so a cloned cell's button calls its
// own cell; a target outside the tree stays the same. Once the target is destroyed the call
// does nothing. `call` is a member function of T or a callable taking T& first; it must hold
// no pointers into the tree itself (values, or Ref<T> handles, which are pointed at clones too).
//   close->onClick().AddWired(WiredCall(popup, &Popup::Close));
//   slider->onValueChanged().AddWired(WiredCall(label, [](Text& t, float v) { t.SetText(...); }));
#include <functional>
#include <utility>

#include "Core/Ref.h"

namespace Engine {

template <class T, class F>
class WiredCall {
 public:
  WiredCall(T* target, F call) : target_(target), call_(std::move(call)) {}
  WiredCall(const Ref<T>& target, F call) : target_(target), call_(std::move(call)) {}

  T* target() const { return target_.Get(); }

  template <class... Args>
  void operator()(Args&&... args) const {
    if (T* t = target_.Get()) std::invoke(call_, *t, std::forward<Args>(args)...);
  }

 private:
  Ref<T> target_;
  F call_;
};

template <class T, class F>
WiredCall(T*, F) -> WiredCall<T, F>;
template <class T, class F>
WiredCall(const Ref<T>&, F) -> WiredCall<T, F>;

}  // namespace Engine
