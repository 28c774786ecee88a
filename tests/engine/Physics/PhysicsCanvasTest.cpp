// The board lives on a camera-space canvas: its rect transforms' world positions are world
// units (WorldUnitsPerReferencePixel per reference pixel), so bodies and rects agree.
#include <gtest/gtest.h>

#include "../View/ViewTestSupport.h"
#include "Physics/BoxCollider2D.h"
#include "Physics/CircleCollider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/Rigidbody2D.h"
#include "Render/Camera.h"
#include "Render/ViewSettings.h"

namespace EngineTests {
namespace {

using Engine::Vector2;

class PhysicsCanvasTest : public ViewTest {};

TEST_F(PhysicsCanvasTest, BodiesOnACameraSpaceCanvasMoveTheirRectsInReferencePixels) {
  Engine::Physics2D::SetSimulationMode(Engine::SimulationMode2D::Script);
  auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
  camera->transform()->SetPosition({0, 0, -10});
  Engine::Canvas* canvas = MakeCanvas("board", Engine::CanvasSettings{.renderMode = Engine::CanvasRenderMode::CameraSpace});
  Draw();
  ASSERT_NEAR(canvas->transform()->localScale().x, Engine::ViewSettings::WorldUnitsPerReferencePixel, 1e-7f);

  Engine::RectTransform* floor = MakeRect("floor", canvas->transform(), {600, 40});
  floor->SetAnchoredPosition({0, -400});
  floor->gameObject()->AddComponent<Engine::BoxCollider2D>()->SetSize({600, 40});
  Engine::RectTransform* ball = MakeRect("ball", canvas->transform(), {100, 100});
  ball->SetAnchoredPosition({120, 300});
  ball->gameObject()->AddComponent<Engine::CircleCollider2D>()->SetRadius(50);
  auto* rb = ball->gameObject()->AddComponent<Engine::Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 120 * Engine::ViewSettings::WorldUnitsPerReferencePixel, 1e-5f);

  for (int i = 0; i < 200; ++i) {
    Engine::Physics2D::Simulate(0.02f);
    Draw();  // layout and canvas rebuild between steps, as frames do
  }
  // On the floor's top (-380) by its radius, in the canvas's pixels.
  ExpectNear(ball->anchoredPosition(), {120, -330}, 2.0f);
  ExpectNear(Vector2(ball->transform()->position()), rb->position(), 1e-4f);
}

}  // namespace
}  // namespace EngineTests
