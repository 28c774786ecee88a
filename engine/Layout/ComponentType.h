#pragma once
// One component type as layouts see it: its registry name, how it is added to and found on an
// object, and its serialised fields, listeners and callable methods, in declaration order
// (the order properties are set in, whatever their order in the file). Made once per class by
// ComponentRegistry::Declare<C>(name) and the chained ComponentDeclaration calls; the loader,
// the content checker and the dumps all read this one list. Immutable once declared.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Layout/LayoutWiring.h"
#include "Layout/ValueCodec.h"
#include "Runtime/Event.h"

namespace Engine {

// Sets one parsed property on a component while an instance is built.
using PropertyApply = std::function<void(Component&, LayoutBinder&)>;

// A check on a string field beyond its kind, made where the content is known (the checker).
enum class FieldCheck { None, TextTag };

// Fields whose values name other nodes; an instance sets them once its whole tree exists.
template <class T>
struct IsReferenceField : std::false_type {};
template <class T>
struct IsReferenceField<Ref<T>> : std::true_type {};
template <class T>
struct IsReferenceField<std::vector<T>> : IsReferenceField<T> {};

struct FieldInfo {
  std::string name;
  std::string (*kind)() = nullptr;  // as the dump and errors say it ("number", "list of sprite")
  FieldCheck check = FieldCheck::None;
  bool reference = false;  // names nodes (a reference, a list of them, a listener)
  // Checks a value and returns what sets it; fails through the LayoutParse.
  std::function<PropertyApply(const LayoutJson&, LayoutParse&)> parse;
  // The live value, for the dump; empty for a field that cannot be read back.
  std::function<LayoutJson(const Component&, const LayoutDumpContext&)> write;
};

struct MethodInfo {
  std::string name;
  std::type_index signature;  // typeid(void(Args...))
  std::any call;              // std::function<void(Component&, Args...)>
};

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::vector<std::string> bases;  // declared types a reference to which this one also satisfies
  std::function<Component*(GameObject&)> add;  // empty for an abstract base
  std::function<Component*(const GameObject&)> find;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* Field(const std::string& fieldName) const {
    for (const auto& f : fields) {
      if (f.name == fieldName) return &f;
    }
    return nullptr;
  }
  const MethodInfo* Method(const std::string& methodName) const {
    for (const auto& m : methods) {
      if (m.name == methodName) return &m;
    }
    return nullptr;
  }
  bool Satisfies(const std::string& wanted) const {
    if (wanted == name) return true;
    for (const auto& b : bases) {
      if (b == wanted) return true;
    }
    return false;
  }
};

// The registry's lookup by name, for listeners naming their target's type (ComponentRegistry.cpp).
const ComponentType* FindComponentType(const std::string& name);

template <class C>
class ComponentDeclaration {
 public:
  explicit ComponentDeclaration(ComponentType* type) : type_(type) {}

  // A field read with `getter` (a const member function or callable on const C&) and set with
  // `setter` (a member function or callable taking C& and the value).
  template <class Getter, class Setter>
  ComponentDeclaration& Field(const char* name, Getter getter, Setter setter, FieldCheck check = FieldCheck::None) {
    using T = std::decay_t<std::invoke_result_t<Getter, const C&>>;
    auto write = [getter](const Component& c, const LayoutDumpContext& d) {
      return ValueCodec<T>::Write(std::invoke(getter, static_cast<const C&>(c)), d);
    };
    return Add<T>(name, std::move(setter), std::move(write), check);
  }
  // A field that has a setter only (not dumped).
  template <class T, class Setter>
  ComponentDeclaration& SetterField(const char* name, Setter setter, FieldCheck check = FieldCheck::None) {
    return Add<T>(name, std::move(setter), nullptr, check);
  }
  // A public data member (a view's wired field).
  template <class T, class B>
  ComponentDeclaration& Member(const char* name, T B::*member, FieldCheck check = FieldCheck::None) {
    return Field(
        name, [member](const C& c) -> const T& { return c.*member; },
        [member](C& c, const T& v) { c.*member = v; }, check);
  }
  // C derives from the type declared as `baseName` (declared before): C takes its fields,
  // listeners and methods first, and a reference to the base accepts C. Call it first.
  ComponentDeclaration& Extends(const std::string& baseName) {
    if (!type_) return *this;
    const ComponentType* base = FindComponentType(baseName);
    if (!base) throw std::logic_error(type_->name + " extends the undeclared type " + baseName);
    type_->fields.insert(type_->fields.begin(), base->fields.begin(), base->fields.end());
    type_->methods.insert(type_->methods.begin(), base->methods.begin(), base->methods.end());
    type_->bases.push_back(baseName);
    type_->bases.insert(type_->bases.end(), base->bases.begin(), base->bases.end());
    return *this;
  }

  // An event that a layout wires to methods of components by name:
  //   "onClick": [{"target": "", "component": "ShopPopup", "method": "OnClickClose"}]
  template <class Accessor>
  ComponentDeclaration& Listener(const char* name, Accessor accessor) {
    using EventRef = std::invoke_result_t<Accessor, C&>;
    return ListenerOf(name, accessor, static_cast<std::remove_reference_t<EventRef>*>(nullptr));
  }
  // The same for an event of another shape: `add(C&, std::function<void(Args...)>)` adds a
  // wired listener to it.
  template <class... Args, class Adder>
  ComponentDeclaration& ListenerWith(const char* name, Adder add) {
    return AddListenerField<Args...>(name, [add](C& c, std::function<void(Args...)> h) { add(c, std::move(h)); });
  }

  // A method a listener may call: no arguments, or the arguments of the event it is wired to.
  template <class B, class... Args>
  ComponentDeclaration& Method(const char* name, void (B::*method)(Args...)) {
    if (!type_) return *this;
    std::function<void(Component&, Args...)> call = [method](Component& c, Args... args) {
      (static_cast<C&>(c).*method)(args...);
    };
    type_->methods.push_back({name, typeid(void(Args...)), std::any(std::move(call))});
    return *this;
  }

 private:
  template <class T, class Setter>
  ComponentDeclaration& Add(const char* name, Setter setter,
                            std::function<LayoutJson(const Component&, const LayoutDumpContext&)> write,
                            FieldCheck check) {
    if (!type_) return *this;
    using Codec = ValueCodec<T>;
    FieldInfo field;
    field.name = name;
    field.kind = &Codec::Kind;
    field.check = check;
    field.reference = IsReferenceField<T>::value;
    field.write = std::move(write);
    field.parse = [setter](const LayoutJson& j, LayoutParse& p) -> PropertyApply {
      auto parsed = Codec::Parse(j, p);
      if constexpr (std::is_same_v<T, std::shared_ptr<const Sprite>>) {
        // A sprite whose atlas is not cached yet is set when it comes.
        return [setter, parsed](Component& c, LayoutBinder& b) {
          b.SetSprite(c, parsed.atlas, parsed.sprite, [setter](Component& target, std::shared_ptr<const Sprite> s) {
            std::invoke(setter, static_cast<C&>(target), std::move(s));
          });
        };
      } else if constexpr (requires { Codec::kKind; }) {
        return [setter, parsed](Component& c, LayoutBinder& b) {
          b.SetAsset(c, Codec::kKind, parsed, [setter](Component& target, std::shared_ptr<const void> a) {
            std::invoke(setter, static_cast<C&>(target), std::static_pointer_cast<typename T::element_type>(a));
          });
        };
      } else {
        return [setter, parsed](Component& c, LayoutBinder& b) {
          std::invoke(setter, static_cast<C&>(c), Codec::Resolve(parsed, b));
        };
      }
    };
    type_->fields.push_back(std::move(field));
    return *this;
  }

  struct ListenerTarget {
    std::string path;
    std::string component;
    std::string method;
  };

  template <class Accessor, class... Args>
  ComponentDeclaration& ListenerOf(const char* name, Accessor accessor, Event<Args...>*) {
    return AddListenerField<Args...>(name, [accessor](C& c, std::function<void(Args...)> h) {
      LayoutWiring::AddListener(std::invoke(accessor, c), std::move(h));
    });
  }

  template <class... Args>
  ComponentDeclaration& AddListenerField(const char* name,
                                         std::type_identity_t<std::function<void(C&, std::function<void(Args...)>)>> add) {
    if (!type_) return *this;
    FieldInfo field;
    field.name = name;
    field.kind = [] { return std::string("list of listener"); };
    field.reference = true;
    field.parse = [add](const LayoutJson& j, LayoutParse& p) -> PropertyApply {
      if (!j.is_array()) p.Fail("expected a list of listeners");
      std::vector<ListenerTarget> targets;
      for (const auto& e : j) {
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("method") ||
            !e["target"].is_string() || !e["component"].is_string() || !e["method"].is_string() || e.size() != 3) {
          p.Fail("expected a listener ({\"target\": path, \"component\": type, \"method\": name})");
        }
        ListenerTarget t{e["target"].template get<std::string>(), e["component"].template get<std::string>(),
                         e["method"].template get<std::string>()};
        const ComponentType* type = FindComponentType(t.component);
        if (!type) p.Fail("unknown component type '" + t.component + "'");
        const MethodInfo* m = type->Method(t.method);
        if (!m) p.Fail(t.component + " has no method '" + t.method + "'");
        if (m->signature != typeid(void()) && m->signature != typeid(void(Args...))) {
          p.Fail(t.component + "." + t.method + " does not take this event's arguments");
        }
        p.UseReference(t.path, t.component, t.method);
        targets.push_back(std::move(t));
      }
      return [add, targets](Component& c, LayoutBinder& b) {
        for (const auto& t : targets) {
          const ComponentType* type = FindComponentType(t.component);
          const MethodInfo* m = type ? type->Method(t.method) : nullptr;
          GameObject* node = b.Node(t.path);
          Component* target = node && type ? type->find(*node) : nullptr;
          if (!m || !target) {
            b.Fail("the listener's target '" + t.path + "' has no " + t.component);
            return;
          }
          Ref<Component> ref(target);
          std::function<void(Args...)> handler;
          if (m->signature == typeid(void(Args...))) {
            auto call = std::any_cast<std::function<void(Component&, Args...)>>(m->call);
            handler = [ref, call](Args... args) {
              if (Component* live = ref.Get()) call(*live, args...);
            };
          } else {
            auto call = std::any_cast<std::function<void(Component&)>>(m->call);
            handler = [ref, call](Args...) {
              if (Component* live = ref.Get()) call(*live);
            };
          }
          add(static_cast<C&>(c), std::move(handler));
        }
      };
    };
    type_->fields.push_back(std::move(field));
    return *this;
  }

  ComponentType* type_;  // null when the name was declared before: the first declaration wins
};

}  // namespace Engine
