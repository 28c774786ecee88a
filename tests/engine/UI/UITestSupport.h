#pragma once
// Shared by the widget tests: the view fixture plus an event system and a scripted input
// source, and builders for images placed on a canvas. The canvas is at the reference size,
// so canvas units are screen pixels and the canvas centre is the screen centre (360, 640).
#include <string>

#include "../View/ViewTestSupport.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "UI/EventSystem.h"
#include "UI/Image.h"

namespace EngineTests {

class UITest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Engine::Input::SetSource(&input_);
    events_ = Engine::GameObject::Create("events")->AddComponent<Engine::EventSystem>();
    canvas_ = MakeCanvas("canvas");
  }
  void TearDown() override {
    ViewTest::TearDown();
    Engine::Input::SetSource(nullptr);
  }

  // An image at `position` (canvas units from the centre) of `size` under `parent` (the canvas
  // when null).
  Engine::Image* MakeImage(const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                           Engine::Transform* parent = nullptr) {
    Engine::RectTransform* rt = MakeRect(name, parent != nullptr ? parent : canvas_->transform(), size);
    rt->SetAnchoredPosition(position);
    return rt->gameObject()->AddComponent<Engine::Image>();
  }
  // A canvas point as a screen point.
  static Engine::Vector2 Screen(Engine::Vector2 canvasPoint) { return canvasPoint + Engine::Vector2(360, 640); }
  // One frame, so the layout is in place and the queued input is handled.
  static void Frame(float dt = 0.02f) { Frames(1, dt); }

  void Tap(Engine::Vector2 canvasPoint) {
    input_.Tap(Screen(canvasPoint));
    Frame();
  }
  // Press at `from`, move in `steps` equal steps to `to`, one frame each, and release there.
  void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4, bool release = true) {
    input_.Press(Screen(from));
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input_.Move(Screen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
      Frame();
    }
    if (!release) return;
    input_.Release(Screen(to));
    Frame();
  }

  Engine::NullInputSource input_;
  Engine::EventSystem* events_ = nullptr;
  Engine::Canvas* canvas_ = nullptr;
};

}  // namespace EngineTests
