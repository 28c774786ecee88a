/*
 * Follows which camera Camera::main() gives as two cameras are marked, unmarked, deactivated,
 * disabled and destroyed. It asks again after each step, so an outdated kept answer would show.
 */
#include "Render/Camera.h"

#include <gtest/gtest.h>

#include "../CoreTestSupport.h"
#include "Core/GameObject.h"

namespace EngineTests {
namespace {

using Engine::Camera;

class CameraTest : public EngineTest {};

// The main camera is kept between calls: every change to the set of cameras must be seen.
TEST_F(CameraTest, TheMainCameraFollowsEnablingDisablingMarkingAndDestroying) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = Engine::GameObject::Create("first")->AddComponent<Camera>();
  first->SetMain(false);
  EXPECT_EQ(Camera::main(), first) << "with none marked, the first enabled one";

  auto* marked = Engine::GameObject::Create("marked")->AddComponent<Camera>();
  // Nobody called SetMain on this one, so a new camera starts out marked.
  EXPECT_EQ(Camera::main(), marked);

  marked->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  marked->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), marked);

  marked->SetMain(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetMain(true);
  EXPECT_EQ(Camera::main(), first);

  Engine::Object::DestroyImmediate(first->gameObject());
  // Its mark was taken away above; it is found as the first enabled camera left.
  EXPECT_EQ(Camera::main(), marked);
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace EngineTests
