#pragma once
// A layout: one screen or template as data (content/layouts/<Name>.json), parsed and checked
// against the component registry. The file is a tree of named nodes:
//   { "name": "Popup", "active": true,
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//     "components": [ { "type": "Image", "color": "#1d1a2e" } ],
//     "children": [ { "name": "Cell", "layout": "ShopCell",
//                     "overrides": { "Title": { "components": [ { "type": "Text", "text": "Hi" } ] } } } ] }
// A node has a plain "transform" or a "rect"; a component lists only what differs from its
// defaults. A node with "layout" instances that layout (its components and rect override the
// instanced root's, "overrides" reach nodes inside it by path, "children" are added after
// its own). Sibling names are unique, so a path names one node. Immutable once parsed, so one
// parsed layout is shared by every instance and may be parsed on a worker thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Assets/AssetLoader.h"
#include "Layout/ComponentType.h"
#include "Layout/LayoutParse.h"

namespace Engine {

class Layout {
 public:
  struct Property {
    const FieldInfo* field;
    PropertyApply apply;
  };
  struct ComponentEntry {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::vector<Property> properties;  // in the type's declaration order
  };
  // The settings of a node that an instancing node may override: its flag, frame, components.
  struct NodeSettings {
    std::optional<bool> active;
    bool rect = false;                 // has a "rect": the node gets a RectTransform
    std::vector<Property> transform;   // of the RectTransform or the Transform
    std::vector<ComponentEntry> components;
  };
  struct Node {
    std::string name;
    std::string path;
    NodeSettings settings;
    std::string layout;  // the instanced layout's name, else empty
    std::vector<std::pair<std::string, NodeSettings>> overrides;
    std::vector<Node> children;
  };

  // Parses and checks a layout's text against the registry. `file` names it in errors. Throws
  // LayoutError (file, node path, property, problem) at the first fault.
  static std::shared_ptr<const Layout> Parse(const std::string& text, const std::string& file);
  // Reads and parses the layout at a content address.
  static std::shared_ptr<const Layout> Read(const std::string& address);
  // The content address of a layout's name: "layouts/<name>.json".
  static std::string Address(const std::string& name);
  static AssetLoader<Layout> DefaultLoader();

  const std::string& file() const { return file_; }
  const Node& root() const { return root_; }
  // Every sprite, asset, reference and text tag it names, with where.
  const LayoutParse& uses() const { return uses_; }
  // The names of the layouts it instances or names in fields, each once.
  std::vector<std::string> Dependencies() const;

  // Checks that every reference of this layout, and every override path, names a node (and
  // the component type) that an instance will have; `find` gives the layouts it instances
  // (null when one is unknown, which is an error too). Returns the faults, empty when none.
  std::vector<LayoutError> CheckReferences(const std::function<const Layout*(const std::string&)>& find) const;

  explicit Layout(std::string file) : file_(std::move(file)), uses_(file_) {}

 private:
  std::string file_;
  Node root_;
  LayoutParse uses_;
};

}  // namespace Engine
