#pragma once
// A layout ready to instance: the parsed layout, every layout it instances, and a claim on
// every asset they name (atlases, textures, skeletons, clips), so that an instance gets its
// sprites and assets at once. Load goes through the asset store (cached, joined, released
// with the handle) and completes with null, logging one line, when any part is missing or
// bad. LoadNow reads the layouts at once for a screen that must exist before the first frame;
// its assets are asked for then and set on the instance when they come.
//
// Instantiate builds the tree under `parent` inactive, node by node as a builder would: each
// node's frame and components with their properties in declaration order; then the references
// by path, once every node exists; then it sets the root's own active flag, so Awake sees the
// wired fields. A reference that resolves to nothing gives
// null (and one log line), never a half-built tree. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assets/AssetHandle.h"
#include "Layout/Layout.h"

namespace Engine {

class GameObject;
class Prefab;
class SpriteAtlas;
struct AtlasData;
class TextureAsset;
class SkeletonData;
class AudioClip;

class LayoutTemplate;

// A claim on a template being loaded or loaded; Release gives its claims back, and a load
// still running then calls nobody.
class LayoutHandle {
 public:
  struct LoadState;
  LayoutHandle() = default;
  explicit LayoutHandle(std::shared_ptr<LoadState> state) : state_(std::move(state)) {}
  bool IsValid() const { return state_ != nullptr; }
  bool IsDone() const;
  std::shared_ptr<const LayoutTemplate> Template() const;
  void Release();

 private:
  std::shared_ptr<LoadState> state_;
};

class LayoutTemplate : public std::enable_shared_from_this<LayoutTemplate> {
 public:
  using Completion = std::function<void(std::shared_ptr<const LayoutTemplate>)>;

  // Loads the layout `name` (content/layouts/<name>.json) and all it needs.
  static LayoutHandle Load(const std::string& name, Completion done);
  // Reads the layout and the ones it instances now; null with one log line when one is bad.
  static std::shared_ptr<const LayoutTemplate> LoadNow(const std::string& name);

  LayoutTemplate();
  ~LayoutTemplate();
  LayoutTemplate(const LayoutTemplate&) = delete;
  LayoutTemplate& operator=(const LayoutTemplate&) = delete;

  const std::string& name() const { return name_; }
  const Layout& layout() const { return *layouts_.at(name_); }
  // The layout of that name among this one and those it instances, or null.
  const Layout* FindLayout(const std::string& name) const;

  // A new instance under `parent` (the active scene's root when null), awake where its parent
  // is active; null when it cannot be built.
  GameObject* Instantiate(GameObject* parent = nullptr) const;
  // The template as an engine Prefab: the tree built once outside every scene, cloned by
  // Prefab::Instantiate. The Prefab keeps this template (and its assets) alive.
  std::shared_ptr<const Prefab> MakePrefab() const;

 private:
  friend struct LayoutHandle::LoadState;
  friend class LayoutBuild;
  std::string name_;
  std::map<std::string, std::shared_ptr<const Layout>> layouts_;
  std::vector<AssetHandle<Layout>> layoutClaims_;
  std::map<std::string, AssetHandle<SpriteAtlas>> atlases_;
  std::map<std::string, AssetHandle<AtlasData>> atlasData_;  // without a renderer: names only
  std::map<std::string, AssetHandle<TextureAsset>> textures_;
  std::map<std::string, AssetHandle<SkeletonData>> skeletons_;
  std::map<std::string, AssetHandle<AudioClip>> clips_;
  // Asked for by instances while their atlases (or assets) were not cached yet.
  mutable std::vector<AssetHandle<SpriteAtlas>> lateClaims_;
  mutable std::vector<AssetHandle<TextureAsset>> lateTextures_;
  mutable std::vector<AssetHandle<SkeletonData>> lateSkeletons_;
  mutable std::vector<AssetHandle<AudioClip>> lateClips_;
  // For a layout named by a field: the template whose claims it shares, else null.
  std::shared_ptr<const LayoutTemplate> owner_;
  const LayoutTemplate& claims() const { return owner_ ? *owner_ : *this; }
};

}  // namespace Engine
