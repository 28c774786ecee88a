#pragma once
// How a field's C++ type is written in a layout: ValueCodec<T> checks a JSON value and keeps it
// in a parsed form (Parse; a wrong kind fails with the kind expected), turns it into the value
// while an instance is built (Resolve), and writes a live value back (Write, for the dump).
// Kinds: number (float), integer (int), bool, string, colour ("#rrggbb" or "#rrggbbaa"),
// vector ([x, y] or [x, y, z]), enum by member name (EnumMembers<E> lists them), sprite
// ({"atlas": address, "sprite": name}), asset address (texture, skeleton, clip, layout),
// a node or a component of a node by path ("Card/Title"; "" is the layout's root), and lists
// of these (a JSON array).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Layout/LayoutBinder.h"
#include "Layout/LayoutParse.h"
#include "Math/Color.h"
#include "Math/Vector.h"

namespace Engine {

using LayoutJson = nlohmann::ordered_json;

struct Sprite;
class TextureAsset;
class SkeletonData;
class AudioClip;
class LayoutTemplate;

// The members of an enum by name, in declaration order; specialised beside the declarations
// of the components that use the enum.
template <class E>
struct EnumMembers;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumMembers<E>::list; };

// The registry name of a component type (ComponentRegistry.cpp); empty when undeclared.
std::string RegisteredTypeName(const std::type_info& type);

// Paths of live objects relative to the root of a dump.
class LayoutDumpContext {
 public:
  explicit LayoutDumpContext(const GameObject* root) : root_(root) {}
  // The path of `object` below the root ("" for the root itself), or null JSON when it lies
  // outside the dumped tree.
  LayoutJson PathOf(const GameObject* object) const;

 private:
  const GameObject* root_;
};

std::string ColorToText(const Color& color);
// "#rrggbb" or "#rrggbbaa"; false when the text is neither.
bool ColorFromText(const std::string& text, Color& color);

template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<TextureAsset> : std::integral_constant<AssetKind, AssetKind::Texture> {};
template <>
struct AssetKindOf<SkeletonData> : std::integral_constant<AssetKind, AssetKind::Skeleton> {};
template <>
struct AssetKindOf<AudioClip> : std::integral_constant<AssetKind, AssetKind::Clip> {};
template <>
struct AssetKindOf<LayoutTemplate> : std::integral_constant<AssetKind, AssetKind::Layout> {};

const char* AssetKindName(AssetKind kind);

template <class T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
  using Parsed = bool;
  static std::string Kind() { return "bool"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_boolean()) p.Fail("expected a bool");
    return j.get<bool>();
  }
  static bool Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(bool v, const LayoutDumpContext&) { return v; }
};

template <>
struct ValueCodec<int> {
  using Parsed = int;
  static std::string Kind() { return "integer"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_number_integer()) p.Fail("expected an integer");
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) p.Fail("the integer is out of range");
    return static_cast<int>(v);
  }
  static int Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(int v, const LayoutDumpContext&) { return v; }
};

template <>
struct ValueCodec<float> {
  using Parsed = float;
  static std::string Kind() { return "number"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_number()) p.Fail("expected a number");
    return j.get<float>();
  }
  static float Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(float v, const LayoutDumpContext&) { return v; }
};

template <>
struct ValueCodec<std::string> {
  using Parsed = std::string;
  static std::string Kind() { return "string"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_string()) p.Fail("expected a string");
    return j.get<std::string>();
  }
  static const std::string& Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(const std::string& v, const LayoutDumpContext&) { return v; }
};

// Colour and Vector4 are one C++ type; a four-part value is read as a colour.
template <>
struct ValueCodec<Color> {
  using Parsed = Color;
  static std::string Kind() { return "colour"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    Color c;
    if (!j.is_string() || !ColorFromText(j.get<std::string>(), c)) p.Fail("expected a colour (\"#rrggbb\" or \"#rrggbbaa\")");
    return c;
  }
  static Color Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(const Color& v, const LayoutDumpContext&) { return ColorToText(v); }
};

template <glm::length_t N>
struct ValueCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  using Parsed = V;
  static std::string Kind() { return "vector of " + std::to_string(N); }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) p.Fail("expected a " + Kind());
    V v;
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number()) p.Fail("expected a " + Kind());
      v[i] = j[static_cast<std::size_t>(i)].template get<float>();
    }
    return v;
  }
  static V Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(const V& v, const LayoutDumpContext&) {
    LayoutJson out = LayoutJson::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
};

template <NamedEnum E>
struct ValueCodec<E> {
  using Parsed = E;
  static std::string Kind() {
    std::string names;
    for (const auto& [name, value] : EnumMembers<E>::list) names += (names.empty() ? "" : ", ") + std::string(name);
    return "one of " + names;
  }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (j.is_string()) {
      for (const auto& [name, value] : EnumMembers<E>::list) {
        if (j.get<std::string>() == name) return value;
      }
    }
    p.Fail("expected " + Kind());
  }
  static E Resolve(const Parsed& v, LayoutBinder&) { return v; }
  static LayoutJson Write(E v, const LayoutDumpContext&) {
    for (const auto& [name, value] : EnumMembers<E>::list) {
      if (value == v) return name;
    }
    return static_cast<int>(v);
  }
};

struct SpriteName {
  std::string atlas;
  std::string sprite;
};

template <>
struct ValueCodec<std::shared_ptr<const Sprite>> {
  using Parsed = SpriteName;
  static std::string Kind() { return "sprite"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_object() || j.size() != 2 || !j.contains("atlas") || !j.contains("sprite") || !j["atlas"].is_string() ||
        !j["sprite"].is_string()) {
      p.Fail("expected a sprite ({\"atlas\": address, \"sprite\": name})");
    }
    SpriteName name{j["atlas"].get<std::string>(), j["sprite"].get<std::string>()};
    p.UseSprite(name.atlas, name.sprite);
    return name;
  }
  static std::shared_ptr<const Sprite> Resolve(const Parsed& v, LayoutBinder& b) { return b.FindSprite(v.atlas, v.sprite); }
  static LayoutJson Write(const std::shared_ptr<const Sprite>& v, const LayoutDumpContext&) {
    return v ? LayoutJson("(sprite)") : LayoutJson();
  }
};

template <class A>
  requires requires { AssetKindOf<A>::value; }
struct ValueCodec<std::shared_ptr<const A>> {
  using Parsed = std::string;
  static constexpr AssetKind kKind = AssetKindOf<A>::value;
  static std::string Kind() { return std::string(AssetKindName(kKind)) + " address"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_string() || j.get<std::string>().empty()) p.Fail("expected a " + Kind());
    p.UseAsset(kKind, j.get<std::string>());
    return j.get<std::string>();
  }
  static std::shared_ptr<const A> Resolve(const Parsed& v, LayoutBinder& b) {
    return std::static_pointer_cast<const A>(b.FindAsset(kKind, v));
  }
  static LayoutJson Write(const std::shared_ptr<const A>& v, const LayoutDumpContext&) {
    return v ? LayoutJson("(" + std::string(AssetKindName(kKind)) + ")") : LayoutJson();
  }
};

template <class C>
struct ValueCodec<Ref<C>> {
  using Parsed = std::string;
  static constexpr bool kNode = std::is_same_v<C, GameObject>;
  static std::string Kind() { return kNode ? "node path" : "path of a node with " + RegisteredTypeName(typeid(C)); }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_string()) p.Fail("expected a " + Kind());
    if constexpr (kNode) {
      p.UseReference(j.get<std::string>(), {});
    } else {
      const std::string type = RegisteredTypeName(typeid(C));
      if (type.empty()) p.Fail("the referenced component type is not declared");
      p.UseReference(j.get<std::string>(), type);
    }
    return j.get<std::string>();
  }
  static Ref<C> Resolve(const Parsed& path, LayoutBinder& b) {
    GameObject* node = b.Node(path);
    if (!node) {
      b.Fail("the reference '" + path + "' resolves to nothing");
      return nullptr;
    }
    if constexpr (kNode) {
      return node;
    } else {
      C* c = node->GetComponent<C>();
      if (!c) b.Fail("the reference '" + path + "' has no " + RegisteredTypeName(typeid(C)));
      return c;
    }
  }
  static LayoutJson Write(const Ref<C>& v, const LayoutDumpContext& d) {
    if constexpr (kNode) {
      return d.PathOf(v.Get());
    } else {
      return v ? d.PathOf(v->gameObject()) : LayoutJson();
    }
  }
};

template <class T>
struct ValueCodec<std::vector<T>> {
  using Element = ValueCodec<T>;
  using Parsed = std::vector<typename Element::Parsed>;
  static std::string Kind() { return "list of " + Element::Kind(); }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_array()) p.Fail("expected a " + Kind());
    Parsed out;
    out.reserve(j.size());
    for (const auto& e : j) out.push_back(Element::Parse(e, p));
    return out;
  }
  static std::vector<T> Resolve(const Parsed& v, LayoutBinder& b) {
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(Element::Resolve(e, b));
    return out;
  }
  static LayoutJson Write(const std::vector<T>& v, const LayoutDumpContext& d) {
    LayoutJson out = LayoutJson::array();
    for (const auto& e : v) out.push_back(Element::Write(e, d));
    return out;
  }
};

}  // namespace Engine
