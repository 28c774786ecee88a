/*
 * Gives the view tests a fixture that installs its own renderer in Screen, builders for rects and
 * canvases, and tolerant vector comparisons. A test builds its objects, calls Draw and inspects
 * the frame the renderer recorded.
 */
#pragma once
// Shared by the view tests: a fresh engine with a 720x1280 screen drawn by a recording
// renderer, and small builders for UI objects.
#include <gtest/gtest.h>

#include <string>

#include "../CoreTestSupport.h"
#include "Core/RectTransform.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "UI/Canvas.h"
#include "UI/CanvasBatcher.h"

namespace EngineTests {

// The tolerance is absolute and applied per component, so a failure shows which axis is off.
inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void ExpectNear(const Engine::Vector2& a, const Engine::Vector2& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

class ViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
  }
  // The base fixture finishes with the renderer still in place. Screen is then cleared because
  // renderer_ dies with the fixture, and its size is put back for the next test.
  void TearDown() override {
    EngineTest::TearDown();
    Engine::Screen::SetRenderer(nullptr);
    Engine::Screen::SetSize(720, 1280);
  }

  // A null parent makes the object a root.
  static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                         Engine::Vector2 size = {100, 100}) {
    auto* go = Engine::GameObject::Create(name, parent != nullptr ? parent->gameObject() : nullptr);
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
  }
  static Engine::Canvas* MakeCanvas(const std::string& name, Engine::CanvasSettings settings = {}) {
    auto* go = Engine::GameObject::Create(name);
    return go->AddComponent<Engine::Canvas>(settings);
  }
  // One frame of layout, canvas rebuild and render.
  const Engine::NullRenderer::Frame& Draw() {
    // The returned reference is to the renderer's own frame, which the next Draw overwrites; copy
    // it to compare two frames.
    Engine::CanvasBatcher::RunFrame();
    return renderer_.lastFrame();
  }

  Engine::NullRenderer renderer_;
};

}  // namespace EngineTests
