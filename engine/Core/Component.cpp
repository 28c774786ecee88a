#include "Core/Component.h"

#include "Core/Lifecycle.h"
#include "Runtime/RoutineScheduler.h"

namespace Engine {

Component::Component() { Lifecycle::Register(this); }

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {
  Lifecycle::Register(this);
}

Component::~Component() {
  Lifecycle::Unregister(this);
  RoutineScheduler::StopAll(this);
}

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ != nullptr) Lifecycle::EnabledChanged(this);
}

Coroutine Component::StartCoroutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Component::StopCoroutine(Coroutine routine) { RoutineScheduler::Stop(routine); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace Engine
