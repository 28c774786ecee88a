/*
 * Both constructors register the component with Lifecycle and the destructor unregisters it;
 * enabled changes are passed on only once it has an owner.
 */
#include "Core/Component.h"

#include "Core/Lifecycle.h"

namespace Engine {

Component::Component() { Lifecycle::Register(this); }

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {
  Lifecycle::Register(this);
}

Component::~Component() {
  Lifecycle::Unregister(this);
  ReleaseId();
}

const std::string& Component::name() const {
  // Static because the method returns a reference.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ != nullptr) Lifecycle::EnabledChanged(this);
}


}  // namespace Engine
