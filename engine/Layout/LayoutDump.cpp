/*
 * Walks a GameObject tree depth first and turns each object into a JSON node, leaving out field
 * values equal to those of a new component. Node hands the frame and each registered component to
 * Changed, which compares them with the values Defaults keeps per type name, then calls itself for
 * the children. One context, made from the dumped root, goes to every field writer.
 */
#include "Layout/LayoutDump.h"

#include <map>
#include <memory>
#include <typeindex>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/TypeName.h"
#include "Layout/ComponentRegistry.h"

namespace Engine {

namespace {

// The fields of a new component of each type, made once on an object outside every scene (so
// no hook runs).
const LayoutJson& Defaults(const ComponentType& type, const LayoutDumpContext& context) {
  // Lives as long as the process and has no lock, so calls must stay on one thread. The returned
  // reference stays good because a std::map does not move its elements when others are added.
  static std::map<std::string, LayoutJson> cache;
  auto it = cache.find(type.name);
  if (it != cache.end()) return it->second;
  auto scratch = GameObject::CreateDetached("Defaults");
  // Every object already has a transform, so the plain one is taken from the scratch object, not
  // added.
  Component* fresh = type.name == "RectTransform" ? scratch->AddComponent<RectTransform>()
                     : type.name == "Transform"    ? scratch->transform()
                                                   : type.add(*scratch);
  LayoutJson values = LayoutJson::object();
  for (const auto& f : type.fields) {
    if (f.write) values[f.name] = f.write(*fresh, context);
  }
  return cache.emplace(type.name, std::move(values)).first->second;
}

LayoutJson Changed(const ComponentType& type, const Component& c, const LayoutDumpContext& context) {
  const LayoutJson& defaults = Defaults(type, context);
  LayoutJson out = LayoutJson::object();
  for (const auto& f : type.fields) {
    if (!f.write) continue;
    LayoutJson value = f.write(c, context);
    // A field with no recorded default counts as changed. With a default of 1, a value of 1 is
    // dropped and a value of 2 is written.
    if (!defaults.contains(f.name) || defaults[f.name] != value) out[f.name] = std::move(value);
  }
  return out;
}

LayoutJson Node(const GameObject& go, const LayoutDumpContext& context) {
  LayoutJson node = LayoutJson::object();
  node["name"] = go.name();
  if (!go.activeSelf()) node["active"] = false;
  const bool rect = dynamic_cast<const RectTransform*>(go.transform()) != nullptr;
  if (const ComponentType* frame = ComponentRegistry::Find(rect ? "RectTransform" : "Transform")) {
    LayoutJson values = Changed(*frame, *go.transform(), context);
    // A rect is written even when empty, because its presence alone says that the node has a
    // RectTransform. A plain transform at its defaults says nothing and is left out.
    if (rect || !values.empty()) node[rect ? "rect" : "transform"] = std::move(values);
  }
  LayoutJson components = LayoutJson::array();
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    const Component* c = go.GetComponentAt(i);
    // The transform sits in the component list too, but is already written as the node's frame.
    if (c == go.transform()) continue;
    const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
    LayoutJson entry = LayoutJson::object();
    if (!type) {
      entry["type"] = SimpleTypeName(typeid(*c));
      entry["undeclared"] = true;
    } else {
      entry["type"] = type->name;
      if (!c->enabled()) entry["enabled"] = false;
      const LayoutJson changed = Changed(*type, *c, context);
      for (const auto& [key, value] : changed.items()) entry[key] = value;
    }
    components.push_back(std::move(entry));
  }
  if (!components.empty()) node["components"] = std::move(components);
  if (go.childCount() > 0) {
    LayoutJson children = LayoutJson::array();
    for (std::size_t i = 0; i < go.childCount(); ++i) children.push_back(Node(*go.GetChild(i), context));
    node["children"] = std::move(children);
  }
  return node;
}

}  // namespace

LayoutJson LayoutDump::Write(const GameObject& root) { return Node(root, LayoutDumpContext(&root)); }

std::string LayoutDump::Text(const GameObject& root) { return Write(root).dump(2); }

}  // namespace Engine
