/*
 * Checks that adding the controller sets the application's target frame rate, and that a shutdown
 * puts it back to -1, the value also expected beforehand.
 */
#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Framework/UI/UIController.h"

TEST(UIControllerTest, ComingUpSetsTheTargetFrameRate) {
  Engine::Application::Shutdown();
  EXPECT_EQ(Engine::Application::targetFrameRate(), -1);
  Engine::GameObject::Create("UI")->AddComponent<Framework::UIController>();
  EXPECT_EQ(Engine::Application::targetFrameRate(), Framework::UIController::TargetFrameRate);
  Engine::Application::Shutdown();
  EXPECT_EQ(Engine::Application::targetFrameRate(), -1);
}
