/*
 * Turns layout JSON into a tree of nodes with properties ready to apply, and checks that the
 * references in it lead somewhere. Parser walks the JSON once, resolves components and properties
 * through ComponentRegistry, and records assets, tags and references in the layout's uses_.
 * CheckReferences then builds a tree of Shapes, expanding instanced layouts through the caller's
 * find function, and looks up each recorded reference in it. Parse already runs that check with no
 * other layout known, so it has to be run again once they are. Parse throws its errors, while
 * CheckReferences returns a list.
 */
#include "Layout/Layout.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "Assets/Resources.h"
#include "Layout/ComponentRegistry.h"

namespace Engine {

namespace {

constexpr const char* kRectType = "RectTransform";
constexpr const char* kTransformType = "Transform";

std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// Reads one layout. where_ is the node being read, and Place passes it with the property to the
// LayoutParse, so both are set before a check and where_ is put back after a child or an override.
// Code following a Fail relies on it not returning.
class Parser {
 public:
  explicit Parser(LayoutParse& uses) : p_(uses) {}

  // Paths are relative to the root, whose own path is empty; its name appears only in the display
  // path.
  void ParseNode(const LayoutJson& j, Layout::Node& node, const std::string& path, bool isRoot) {
    node.path = path;
    where_ = DisplayPath(path);
    Place("");
    if (!j.is_object()) p_.Fail("a node is an object");
    for (const auto& [key, value] : j.items()) {
      static const std::set<std::string> keys{"name",     "active",   "rect",     "transform",
                                              "components", "children", "layout", "overrides"};
      // Unknown keys fail, so a misspelt "childern" is reported instead of silently dropping a
      // subtree.
      if (!keys.count(key)) p_.Fail("unknown key '" + key + "'");
    }
    // The slash separates the steps of a path, so a node named "A/B" could not be told from B
    // inside A.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
        j["name"].get<std::string>().find('/') != std::string::npos) {
      p_.Fail("a node needs a name without '/'");
    }
    node.name = j["name"].get<std::string>();
    if (isRoot) rootName_ = node.name;
    // Computed again because the root's name was not known the first time.
    where_ = DisplayPath(path);
    ParseSettings(j, node.settings);
    if (j.contains("layout")) {
      Place("layout");
      if (!j["layout"].is_string() || j["layout"].get<std::string>().empty()) p_.Fail("expected a layout name");
      node.layout = j["layout"].get<std::string>();
      // Recording the layout as an asset is what makes Dependencies list it.
      p_.UseAsset(AssetKind::Layout, node.layout);
    }
    if (j.contains("overrides")) {
      Place("overrides");
      if (node.layout.empty()) p_.Fail("only a node that instances a layout has overrides");
      if (!j["overrides"].is_object()) p_.Fail("expected an object of paths");
      for (const auto& [inner, value] : j["overrides"].items()) {
        Layout::NodeSettings settings;
        const std::string target = Join(path, inner);
        where_ = DisplayPath(target);
        Place("");
        if (!value.is_object()) p_.Fail("an override is an object");
        for (const auto& [key, v] : value.items()) {
          // An override changes settings of an existing node; it cannot rename it, give it
          // children or make it instance another layout.
          if (key != "active" && key != "rect" && key != "transform" && key != "components") {
            p_.Fail("unknown key '" + key + "' in an override");
          }
        }
        ParseSettings(value, settings);
        // The overridden node must exist inside the instance.
        Place("overrides");
        p_.UseReference(target, {});
        node.overrides.emplace_back(inner, std::move(settings));
      }
      where_ = DisplayPath(path);
    }
    if (j.contains("children")) {
      Place("children");
      if (!j["children"].is_array()) p_.Fail("expected a list of nodes");
      std::set<std::string> names;
      for (const auto& child : j["children"]) {
        node.children.emplace_back();
        Layout::Node& c = node.children.back();
        // Read ahead of ParseNode's own check because the child's path needs it. A missing or
        // non-text name becomes empty here, and ParseNode then fails on it.
        const std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                                          ? child["name"].get<std::string>()
                                          : std::string();
        ParseNode(child, c, isRoot && path.empty() ? childName : Join(path, childName), false);
        where_ = DisplayPath(path);
        Place("children");
        // Sibling names must differ because a path step picks a child by name alone.
        if (!names.insert(c.name).second) p_.Fail("two children are named '" + c.name + "'");
      }
    }
  }

 private:
  std::string DisplayPath(const std::string& path) const { return path.empty() ? rootName_ : rootName_ + "/" + path; }
  void Place(const std::string& property) { p_.SetPlace(where_, property); }

  // Shared by nodes and overrides. A key that is absent leaves its setting as constructed.
  void ParseSettings(const LayoutJson& j, Layout::NodeSettings& s) {
    if (j.contains("active")) {
      Place("active");
      if (!j["active"].is_boolean()) p_.Fail("expected a bool");
      s.active = j["active"].get<bool>();
    }
    if (j.contains("rect") && j.contains("transform")) {
      Place("rect");
      p_.Fail("a node has a rect or a transform, not both");
    }
    if (j.contains("rect")) {
      // Set even for an empty "rect": {}, so the node counts as having a RectTransform without any
      // property.
      s.rect = true;
      s.transform = ParseProperties(j["rect"], *Type(kRectType), "rect", true);
    } else if (j.contains("transform")) {
      s.transform = ParseProperties(j["transform"], *Type(kTransformType), "transform", true);
    }
    if (j.contains("components")) {
      Place("components");
      if (!j["components"].is_array()) p_.Fail("expected a list of components");
      for (const auto& c : j["components"]) {
        Place("components");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) p_.Fail("a component needs a type");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type || typeName == kRectType || typeName == kTransformType) {
          Place(typeName);
          p_.Fail(type ? "a node's frame is its \"rect\" or \"transform\"" : "unknown component type '" + typeName + "'");
        }
        // Only an abstract base has no add function; it is declared for what its kinds share.
        if (!type->add) {
          Place(typeName);
          p_.Fail("'" + typeName + "' is a base type; name one of its kinds");
        }
        Layout::ComponentEntry entry;
        entry.type = type;
        if (c.contains("enabled")) {
          Place(typeName + ".enabled");
          if (!c["enabled"].is_boolean()) p_.Fail("expected a bool");
          entry.enabled = c["enabled"].get<bool>();
        }
        entry.properties = ParseProperties(c, *type, typeName, false);
        s.components.push_back(std::move(entry));
      }
    }
  }

  std::vector<Layout::Property> ParseProperties(const LayoutJson& j, const ComponentType& type, const std::string& label,
                                                bool frame) {
    Place(label);
    if (!j.is_object()) p_.Fail("expected an object of properties");
    std::vector<std::pair<std::size_t, Layout::Property>> found;
    for (const auto& [key, value] : j.items()) {
      // These two keys were already read by ParseSettings. In a frame they have no meaning and
      // fail as unknown properties.
      if (!frame && (key == "type" || key == "enabled")) continue;
      Place(label + "." + key);
      const FieldInfo* field = type.Field(key);
      if (!field) p_.Fail("unknown property of " + type.name);
      if (field->check == FieldCheck::TextTag && value.is_string()) p_.UseTag(value.get<std::string>());
      // The pointer difference is the field's index in the declaration, kept as the sort key. For
      // a RectTransform, anchoredPosition, sizeDelta and pivot get 4, 3 and 2, and come out as
      // pivot, sizeDelta, anchoredPosition.
      found.emplace_back(static_cast<std::size_t>(field - type.fields.data()), Layout::Property{field, field->parse(value, p_)});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Layout::Property> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
  }

  const ComponentType* Type(const char* name) {
    const ComponentType* t = ComponentRegistry::Find(name);
    // A logic_error, not a layout error: no layout content can cause it, only a missing
    // declaration.
    if (!t) throw std::logic_error(std::string("the frame type ") + name + " is not declared");
    return t;
  }

  LayoutParse& p_;
  std::string rootName_;
  std::string where_;
};

// The nodes an instance will have, with their component types, for the reference checks.
struct Shape {
  std::string name;
  std::vector<const ComponentType*> types;
  std::vector<Shape> children;
};

void AddTypes(Shape& shape, const Layout::NodeSettings& s) {
  // A node with a rect has its RectTransform, which a reference may name like a component.
  if (s.rect) {
    const ComponentType* frame = ComponentRegistry::Find(kRectType);
    if (frame && std::find(shape.types.begin(), shape.types.end(), frame) == shape.types.end()) {
      shape.types.push_back(frame);
    }
  }
  for (const auto& c : s.components) {
    if (std::find(shape.types.begin(), shape.types.end(), c.type) == shape.types.end()) shape.types.push_back(c.type);
  }
}

// Follows a path by child names. An empty path is the root itself, and "Panel/Icon" takes two
// steps; the first step without a match gives null.
Shape* Walk(Shape& root, const std::string& path) {
  Shape* at = &root;
  std::size_t start = 0;
  while (!path.empty() && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Shape* next = nullptr;
    for (auto& c : at->children) {
      if (c.name == part) {
        next = &c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

class Shaper {
 public:
  Shaper(const std::function<const Layout*(const std::string&)>& find, std::vector<LayoutError>& errors,
         const std::string& file)
      : find_(find), errors_(errors), file_(file) {}

  // Fills shape with the node and everything below it. An instanced layout's root is built into
  // this same shape, so the node gains that root's types and children before its own are added.
  // False means the tree is incomplete and an error was recorded.
  bool Build(const Layout::Node& node, Shape& shape, std::vector<std::string>& stack, const std::string& where) {
    shape.name = node.name;
    if (!node.layout.empty()) {
      // The stack holds the layouts being expanded right now. If A instances B and B instances A,
      // the stack is A, B when A comes up again, and the recursion ends here.
      if (std::find(stack.begin(), stack.end(), node.layout) != stack.end()) {
        errors_.emplace_back(file_, where, "layout", "the layout '" + node.layout + "' instances itself");
        return false;
      }
      const Layout* nested = find_(node.layout);
      if (!nested) {
        errors_.emplace_back(file_, where, "layout", "no layout is named '" + node.layout + "'");
        return false;
      }
      stack.push_back(node.layout);
      const bool ok = Build(nested->root(), shape, stack, where);
      // Popped so that the same layout can be instanced again by a sibling, which is not a cycle.
      stack.pop_back();
      if (!ok) return false;
      // The nested root wrote its own name; paths go by the name of the instancing node.
      shape.name = node.name;
    }
    AddTypes(shape, node.settings);
    for (const auto& child : node.children) {
      shape.children.emplace_back();
      if (!Build(child, shape.children.back(), stack, where + "/" + child.name)) return false;
    }
    for (const auto& [path, settings] : node.overrides) {
      // Runs last, when the nested and own children exist. A path that leads nowhere is skipped,
      // since the parser recorded it as a reference and CheckReferences reports it.
      if (Shape* inner = Walk(shape, path)) AddTypes(*inner, settings);
    }
    return true;
  }

 private:
  const std::function<const Layout*(const std::string&)>& find_;
  std::vector<LayoutError>& errors_;
  const std::string& file_;
};

}  // namespace

std::shared_ptr<const Layout> Layout::Parse(const std::string& text, const std::string& file) {
  auto layout = std::make_shared<Layout>(file);
  LayoutJson j;
  try {
    j = LayoutJson::parse(text);
  } catch (const std::exception& e) {
    throw LayoutError(file, "", "", std::string("not JSON: ") + e.what());
  }
  Parser parser(layout->uses_);
  parser.ParseNode(j, layout->root_, "", true);
  // References inside this layout's own nodes are checked here; those into instanced layouts
  // wait for CheckReferences, once those are known.
  std::vector<LayoutError> errors = layout->CheckReferences([](const std::string&) -> const Layout* { return nullptr; });
  // The finder above knows no layouts, so an instanced one always gives this error, and it is let
  // through. It is recognised by how its text begins, so the wording here and in Shaper::Build
  // must stay the same. The first other error is thrown.
  for (auto& e : errors) {
    if (e.problem().rfind("no layout is named", 0) != 0) throw e;
  }
  return layout;
}

std::shared_ptr<const Layout> Layout::Read(const std::string& address) {
  auto text = Resources::LoadText(address);
  if (!text) throw LayoutError(address, "", "", "the file cannot be read");
  return Parse(*text, address);
}

std::string Layout::Address(const std::string& name) { return "layouts/" + name + ".json"; }

AssetLoader<Layout> Layout::DefaultLoader() {
  // Made on the main thread, before the loads that read the registry from a worker.
  ComponentRegistry::Types();
  return {[](const std::string& address) { return Read(address); }, false};
}

std::vector<std::string> Layout::Dependencies() const {
  std::vector<std::string> names;
  for (const auto& a : uses_.assets) {
    // A layout instanced five times is listed once, at its first use.
    if (a.kind == AssetKind::Layout && std::find(names.begin(), names.end(), a.address) == names.end()) {
      names.push_back(a.address);
    }
  }
  return names;
}

std::vector<LayoutError> Layout::CheckReferences(const std::function<const Layout*(const std::string&)>& find) const {
  std::vector<LayoutError> errors;
  Shape root;
  // A layout's name is its file's: "layouts/Popup.json" is Popup.
  std::string self = file_.substr(file_.find_last_of('/') + 1);
  // Without a slash, or without the extension, the cuts leave the name whole, because npos + 1 is
  // 0 and substr accepts npos as a length.
  self = self.substr(0, self.rfind(".json"));
  // Starting with the layout's own name catches one that instances itself directly.
  std::vector<std::string> stack{self};
  Shaper shaper(find, errors, file_);
  // References are not looked up in an incomplete tree, where nodes not yet built would be
  // reported as missing.
  if (!shaper.Build(root_, root, stack, root_.name)) return errors;
  for (const auto& r : uses_.references) {
    const Shape* node = Walk(root, r.path);
    if (!node) {
      errors.emplace_back(file_, r.nodePath, r.property, "the reference '" + r.path + "' resolves to nothing");
      continue;
    }
    // An override's target names no component; it is enough that the node exists.
    if (r.componentType.empty()) continue;
    // Satisfies also accepts declared bases, so a reference to a base type is met by any of its
    // kinds on the node.
    const bool has = std::any_of(node->types.begin(), node->types.end(),
                                 [&](const ComponentType* t) { return t->Satisfies(r.componentType); });
    if (!has) {
      errors.emplace_back(file_, r.nodePath, r.property,
                          "the reference '" + r.path + "' has no " + r.componentType);
    }
  }
  return errors;
}

}  // namespace Engine
