#include "Main/ResourceManager/LayoutPrefabs.h"

#include <utility>

#include "Assets/AssetStore.h"
#include "Layout/LayoutTemplate.h"
#include "Main/ResourceManager/ResourceManager.h"

namespace {

std::shared_ptr<const Engine::Prefab> BuildTemplate(const std::string& name) {
  if (Engine::Prefab::HasBuilder(name)) return Engine::Prefab::Build(name);
  auto layout = Engine::LayoutTemplate::LoadNow(name);
  return layout ? layout->MakePrefab() : nullptr;
}

}  // namespace

void LayoutPrefabs::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::AssetStore::RegisterLoader<Engine::Prefab>({BuildTemplate, true});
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
