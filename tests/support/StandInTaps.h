#pragma once
// Taps on the services' stand-in screens as a player's finger would: at the centre of a
// control, through a scripted input source, handled in the next frame. The screens' canvases
// are screen-space, so world units are screen pixels.
#include "Core/Application.h"
#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Input/NullInputSource.h"

namespace StandInTaps {

inline Engine::Vector2 ScreenCentre(const Engine::Component& control) {
  const auto* rt = control.gameObject()->GetComponent<Engine::RectTransform>();
  const auto corners = rt->GetWorldCorners();
  const Engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
  return {mid.x, mid.y};
}

// Queues `times` taps on the control (all handled in the same frame) and steps that frame.
inline void Tap(Engine::NullInputSource& input, const Engine::Component& control, float frameSeconds, int times = 1) {
  const Engine::Vector2 at = ScreenCentre(control);
  for (int i = 0; i < times; ++i) input.Tap(at);
  Engine::Application::Step(frameSeconds);
}

}  // namespace StandInTaps
