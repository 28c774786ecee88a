/*
 * Requests the target frame rate on Awake, and keeps the session subscription's token from
 * OnEnable so that OnDisable can end that same subscription.
 */
#include "Framework/UI/UIController.h"

#include "Core/Application.h"
#include "Main/GameManager/SessionManager.h"

namespace Framework {

void UIController::Awake() {
  Engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void UIController::OnEnable() {
  sessionToken_ = SessionManager::SubscribeSessionStarted([](const SessionInfo&) {});
}

void UIController::OnDisable() {
  SessionManager::UnsubscribeSessionStarted(sessionToken_);
  sessionToken_ = 0;
}

}  // namespace Framework
