#pragma once
// What a property needs while an instance of a layout is built: the nodes of the layout being
// instanced by path, the assets the layout named (already cached by its template, else asked
// for and set when they come), and the wiring of listeners. Made and used by Layout's
// instancing only, on the main thread, for the length of one Instantiate.
#include <functional>
#include <memory>
#include <string>

#include "Layout/LayoutParse.h"

namespace Engine {

class Component;
class GameObject;
struct Sprite;
class TextureAsset;
class SkeletonData;
class AudioClip;
class LayoutTemplate;

class LayoutBinder {
 public:
  virtual ~LayoutBinder() = default;

  // The node at `path` inside the layout whose properties are being set ("" is its root), or
  // null when it resolves to nothing.
  virtual GameObject* Node(const std::string& path) const = 0;
  // A reference that resolves to nothing, or a value that cannot be used: the instance is
  // dropped and the problem logged once.
  virtual void Fail(const std::string& problem) = 0;

  // The cached sprite, else null.
  virtual std::shared_ptr<const Sprite> FindSprite(const std::string& atlas, const std::string& name) = 0;
  // Sets the sprite now when it is cached, else when its atlas comes (on the live target only).
  virtual void SetSprite(Component& target, const std::string& atlas, const std::string& name,
                         std::function<void(Component&, std::shared_ptr<const Sprite>)> set) = 0;
  virtual std::shared_ptr<const void> FindAsset(AssetKind kind, const std::string& address) = 0;
  virtual void SetAsset(Component& target, AssetKind kind, const std::string& address,
                        std::function<void(Component&, std::shared_ptr<const void>)> set) = 0;
};

}  // namespace Engine
