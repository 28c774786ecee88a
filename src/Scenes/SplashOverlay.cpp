/*
 * Declares the component types before reading the layout, and yields null when the layout, its
 * instance or the SplashCanvas on its root is missing.
 */
#include "Scenes/SplashOverlay.h"

#include "Core/GameObject.h"
#include "Layout/LayoutTemplate.h"
#include "Main/SplashCanvas.h"
#include "Scenes/GameComponentTypes.h"

SplashCanvas* SplashOverlay::Build() {
  GameComponentTypes::DeclareAll();
  auto layout = Engine::LayoutTemplate::LoadNow(LayoutName);
  Engine::GameObject* root = layout ? layout->Instantiate() : nullptr;
  return root ? root->GetComponent<SplashCanvas>() : nullptr;
}
