/*
 * Loads one layout into a scene of its own and records how that went. Show moves the state to
 * Loading, BuildScene starts the load, and Place ends in Shown or Failed. The static Viewer record
 * links these steps, and a log listener fills its failure text during the load and again during
 * the instancing.
 */
#include "Scenes/LayoutViewer.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/SceneManager.h"
#include "Core/Transform.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/LayoutTemplate.h"
#include "Runtime/Log.h"
#include "Scenes/GameComponentTypes.h"
#include "UI/Canvas.h"

namespace {

struct Viewer {
  std::string layout;
  LayoutViewer::State state = LayoutViewer::State::Idle;
  std::string failure;
  Engine::LayoutHandle handle;
  Engine::Ref<Engine::GameObject> instance;
  Engine::Event<const std::string&, const std::string&, Engine::LogType>::Token logToken = 0;
};

Viewer& V() {
  static Viewer v;
  return v;
}

// A token of 0 means that no listener is set, so this may be called at any time, also twice in a
// row.
void StopListening() {
  if (V().logToken) Engine::Debug::LogMessageReceived().Remove(V().logToken);
  V().logToken = 0;
}

// Looks at the root's components only; a canvas on a deeper node does not count, and the layout
// then gets the Screen parent.
bool HasOwnCanvas(const Engine::Layout& layout) {
  const auto& components = layout.root().settings.components;
  return std::any_of(components.begin(), components.end(),
                     [](const Engine::Layout::ComponentEntry& c) { return c.type->Satisfies("Canvas"); });
}

// Switches on the node itself, then walks down through all of its children, parents first.
void ShowHidden(Engine::GameObject& node) {
  if (!node.activeSelf()) node.SetActive(true);
  for (std::size_t i = 0; i < node.transform()->childCount(); ++i) ShowHidden(*node.transform()->GetChild(i)->gameObject());
}

void Place(std::shared_ptr<const Engine::LayoutTemplate> layout) {
  // Ends the listening BuildScene began. On a null layout the failure text already holds what was
  // logged during the load.
  StopListening();
  if (!layout) {
    V().state = LayoutViewer::State::Failed;
    return;
  }
  // Stays null for a layout with its own canvas, which is then instanced without a parent.
  Engine::GameObject* parent = nullptr;
  if (!HasOwnCanvas(layout->layout())) {
    parent = Engine::GameObject::Create("Screen");
    parent->AddComponent<Engine::RectTransform>();
    parent->AddComponent<Engine::Canvas>();
  }
  V().logToken = Engine::Debug::LogMessageReceived().Add(
      [](const std::string& message, const std::string&, Engine::LogType type) {
        // Each error overwrites the one before, so after two errors the second is the one kept.
        if (type == Engine::LogType::Error) V().failure = message;
      });
  Engine::GameObject* shown = layout->Instantiate(parent);
  // Stops before the hidden nodes are switched on, so errors logged by that step do not reach the
  // failure text.
  StopListening();
  // A screen that starts hidden until its view shows it (the loading overlay, a popup) is looked
  // at shown: every node the layout starts hidden is switched on.
  if (shown) ShowHidden(*shown);
  V().instance = shown;
  V().state = shown ? LayoutViewer::State::Shown : LayoutViewer::State::Failed;
}

void BuildScene(Engine::Scene&) {
  Engine::GameObject::Create("Managers")->AddComponent<LocalizationManager>();
  // Set before the load starts, so that errors of the load itself are caught; it stays on until
  // Place runs.
  V().logToken = Engine::Debug::LogMessageReceived().Add(
      [](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Error) V().failure = message;
      });
  V().handle = Engine::LayoutTemplate::Load(V().layout, Place);
}

}  // namespace

void LayoutViewer::Show(const std::string& layout) {
  GameComponentTypes::DeclareAll();
  // An earlier Show may still be waiting for its layout. Its listener must go first, since
  // BuildScene overwrites the token and the old one could no longer be removed.
  StopListening();
  V().layout = layout;
  V().state = State::Loading;
  V().failure.clear();
  V().instance = nullptr;
  Engine::SceneManager::RegisterScene(SceneName, BuildScene);
  Engine::SceneManager::LoadSceneAsync(SceneName);
}

LayoutViewer::State LayoutViewer::state() { return V().state; }

Engine::GameObject* LayoutViewer::instance() { return V().instance.Get(); }

const std::string& LayoutViewer::failure() { return V().failure; }
