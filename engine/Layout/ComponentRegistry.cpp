/*
 * Keeps the single table of component types, indexed by name and by C++ type, along with the text
 * forms of colours, asset kinds and node paths. Insert fills the table, while the lookups and the
 * dump first make sure the engine's own types are declared, so callers need no setup call.
 */
#include "Layout/ComponentRegistry.h"

#include <map>

#include "Math/Color.h"

namespace Engine {

namespace {

struct Registry {
  // Owns the types. Entries are not erased, and each sits behind its own pointer, so the raw
  // pointers in byType and those handed to callers stay valid as the map grows.
  std::map<std::string, std::unique_ptr<ComponentType>> byName;
  std::map<std::type_index, ComponentType*> byType;
};

Registry& R() {
  static Registry r;
  return r;
}

// The engine's declarations name each other (a toggle's group), so they may look types up while
// they are being made; the first lookup, on the main thread, makes them.
void EnsureEngineTypes() {
  static bool declared = false;
  if (declared) return;
  // Set before the declarations run, so a lookup made by one of them returns at once instead of
  // starting them again.
  declared = true;
  DeclareEngineComponentTypes();
}

}  // namespace

ComponentType* ComponentRegistry::Insert(const std::string& name, std::type_index type) {
  auto& r = R();
  // The null tells the caller's ComponentDeclaration to ignore the rest of its chain.
  if (r.byName.count(name)) return nullptr;
  auto t = std::make_unique<ComponentType>();
  t->name = name;
  t->type = type;
  ComponentType* raw = t.get();
  r.byName.emplace(name, std::move(t));
  // emplace keeps an existing entry, so a class declared under two names is found by type under
  // the first.
  r.byType.emplace(type, raw);
  return raw;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  EnsureEngineTypes();
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  EnsureEngineTypes();
  auto it = R().byType.find(type);
  return it == R().byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::Types() {
  EnsureEngineTypes();
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : R().byName) out.push_back(type.get());
  return out;
}

std::string ComponentRegistry::Describe() {
  std::string text;
  for (const ComponentType* type : Types()) {
    text += type->name;
    for (const auto& base : type->bases) text += " : " + base;
    text += "\n";
    for (const auto& f : type->fields) {
      text += "  " + f.name + ": " + f.kind();
      if (f.check == FieldCheck::TextTag) text += " (text tag)";
      text += "\n";
    }
    for (const auto& m : type->methods) text += "  " + m.name + "()\n";
  }
  return text;
}

const ComponentType* FindComponentType(const std::string& name) { return ComponentRegistry::Find(name); }

std::string RegisteredTypeName(const std::type_info& type) {
  const ComponentType* t = ComponentRegistry::Find(std::type_index(type));
  return t ? t->name : std::string();
}

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Atlas: return "atlas";
    case AssetKind::Texture: return "texture";
    case AssetKind::Skeleton: return "skeleton";
    case AssetKind::Clip: return "clip";
    case AssetKind::Layout: return "layout";
  }
  return "asset";
}

std::string ColorToText(const Color& color) {
  auto byte = [](float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<unsigned>(clamped * 255.0f + 0.5f);
  };
  static const char* digits = "0123456789abcdef";
  std::string text = "#";
  for (int i = 0; i < 4; ++i) {
    const unsigned b = byte(color[i]);
    // Full alpha is left out: opaque white is "#ffffff", while white at alpha 0.5 rounds to 128
    // and gives "#ffffff80".
    if (i == 3 && b == 255) break;
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

bool ColorFromText(const std::string& text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the seven-character form means opaque.
  unsigned char bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) return false;
    unsigned char& b = bytes[(i - 1) / 2];
    // The first digit of a pair fills the high half and the second is added below it: "7f" gives
    // 112, then 112 | 15 = 127. The caller's color is written only after every digit has passed.
    b = static_cast<unsigned char>(((i - 1) % 2 == 0) ? v << 4 : (b | v));
  }
  color = ColorFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

LayoutJson LayoutDumpContext::PathOf(const GameObject* object) const {
  std::string path;
  for (const GameObject* o = object; o; o = o->parent()) {
    if (o == root_) return path;
    path = path.empty() ? o->name() : o->name() + "/" + path;
  }
  // Null marks an object that is not under the root, unlike the empty path, which is the root
  // itself.
  return nullptr;
}

}  // namespace Engine
