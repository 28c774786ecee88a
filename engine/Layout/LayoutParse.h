#pragma once
// What parsing one layout gathers besides the tree: the assets it names (sprites by atlas and
// name, other assets by kind and address), the references it makes (a node path, the component
// type wanted there or none for the node itself) and the text tags it uses, each with the node
// path and property it came from, so a later check can name them. `Fail` throws the
// LayoutError of the current node and property.
#include <string>
#include <vector>

#include "Layout/LayoutError.h"

namespace Engine {

// The asset kinds a property can name by address, written as these words in the registry dump.
enum class AssetKind { Atlas, Texture, Skeleton, Clip, Layout };

struct LayoutUse {
  std::string nodePath;
  std::string property;
};

struct SpriteUse : LayoutUse {
  std::string atlas;
  std::string sprite;
};

struct AssetUse : LayoutUse {
  AssetKind kind;
  std::string address;
};

struct ReferenceUse : LayoutUse {
  std::string path;           // inside the same layout; "" is its root
  std::string componentType;  // registry name; empty for a node reference
  std::string method;         // for a wired listener: the method named on that component
};

struct TagUse : LayoutUse {
  std::string tag;
};

class LayoutParse {
 public:
  explicit LayoutParse(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  void SetPlace(std::string nodePath, std::string property) {
    nodePath_ = std::move(nodePath);
    property_ = std::move(property);
  }
  const std::string& nodePath() const { return nodePath_; }
  const std::string& property() const { return property_; }

  [[noreturn]] void Fail(const std::string& problem) const { throw LayoutError(file_, nodePath_, property_, problem); }

  void UseSprite(std::string atlas, std::string sprite) {
    sprites.push_back({{nodePath_, property_}, std::move(atlas), std::move(sprite)});
  }
  void UseAsset(AssetKind kind, std::string address) {
    assets.push_back({{nodePath_, property_}, kind, std::move(address)});
  }
  void UseReference(std::string path, std::string componentType, std::string method = {}) {
    references.push_back({{nodePath_, property_}, std::move(path), std::move(componentType), std::move(method)});
  }
  void UseTag(std::string tag) { tags.push_back({{nodePath_, property_}, std::move(tag)}); }

  std::vector<SpriteUse> sprites;
  std::vector<AssetUse> assets;
  std::vector<ReferenceUse> references;
  std::vector<TagUse> tags;

 private:
  std::string file_;
  std::string nodePath_;
  std::string property_;
};

}  // namespace Engine
