#pragma once
#include <functional>
#include <memory>

#include "Assets/Prefab.h"
#include "Main/ResourceManager/AssetReference.h"

// Object templates made from layouts. Install() makes the store's template loader build a
// template from the layout of that name (content/layouts/<name>.json) when no builder of that
// name is registered; builders keep precedence. Load of a name with a builder, or of a template
// already made (it holds its assets), goes straight to ResourceManager::LoadTemplate, so a kept
// one answers at once. Otherwise Load first loads the layout with every asset it names (its
// skeletons, say), then asks ResourceManager::LoadTemplate for the template, so the template is
// built with its assets in place and every copy of it has them. The callback (may be empty)
// gets the template, or null when the layout or one of its assets is missing. Main thread only.
namespace LayoutPrefabs {
void Install();
void Load(const AssetReference& reference, std::function<void(std::shared_ptr<const Engine::Prefab>)> callback);
}  // namespace LayoutPrefabs
