#include "Main/ResourceManager/LayoutPrefabs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Assets/AssetStore.h"
#include "Core/Application.h"
#include "Layout/LayoutTemplate.h"
#include "Main/ResourceManager/ResourceManager.h"

namespace {

std::shared_ptr<const Engine::Prefab> BuildTemplate(const std::string& name) {
  if (Engine::Prefab::HasBuilder(name)) return Engine::Prefab::Build(name);
  auto layout = Engine::LayoutTemplate::LoadNow(name);
  return layout ? layout->MakePrefab() : nullptr;
}

// Claims on layouts whose template is not built yet. The engine's shutdown lets them go: a load
// still under way then would keep itself alive, as its handle holds the completion that holds
// the handle.
std::vector<std::weak_ptr<Engine::LayoutHandle>>& Warming() {
  static std::vector<std::weak_ptr<Engine::LayoutHandle>> handles;
  return handles;
}

}  // namespace

void LayoutPrefabs::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::AssetStore::RegisterLoader<Engine::Prefab>({BuildTemplate, true});
  Engine::Application::ShutdownPhase().Add([] {
    for (auto& pending : std::exchange(Warming(), {}))
      if (auto handle = pending.lock()) handle->Release();
  });
}

void LayoutPrefabs::Load(const AssetReference& reference,
                         std::function<void(std::shared_ptr<const Engine::Prefab>)> callback) {
  Install();
  // A template already made (it holds its assets) or one a builder makes needs no layout first.
  if (Engine::Prefab::HasBuilder(reference.address) || Engine::AssetStore::Find<Engine::Prefab>(reference.address)) {
    ResourceManager::Instance()->LoadTemplate(reference, std::move(callback));
    return;
  }
  // The layout's claim on its assets lasts until the template is built from it: the template
  // then holds what its objects were given.
  auto warm = std::make_shared<Engine::LayoutHandle>();
  auto& warming = Warming();
  warming.erase(std::remove_if(warming.begin(), warming.end(), [](const auto& w) { return w.expired(); }),
                warming.end());
  warming.push_back(warm);
  *warm = Engine::LayoutTemplate::Load(
      reference.address, [warm, reference, callback = std::move(callback)](
                             std::shared_ptr<const Engine::LayoutTemplate> layout) mutable {
        if (!layout) {
          warm->Release();
          if (callback) callback(nullptr);
          return;
        }
        ResourceManager::Instance()->LoadTemplate(
            reference, [warm, callback = std::move(callback)](std::shared_ptr<const Engine::Prefab> prefab) {
              warm->Release();
              if (callback) callback(std::move(prefab));
            });
      });
}
