#pragma once
#include <cstddef>
#include <type_traits>

#include "Core/ObjectId.h"
#include "Core/ObjectRegistry.h"

namespace Engine {

class Object;
class CloneContext;

// The untyped part of a weak handle. While an object is being cloned, every handle built
// inside the copies is noted, so that handles into the cloned tree can be pointed at the
// clones afterwards (see CloneContext).
class RefBase {
 public:
  ObjectId Id() const { return id_; }

 protected:
  RefBase() noexcept { Note(); }
  explicit RefBase(ObjectId id) noexcept : id_(id) { Note(); }
  RefBase(const RefBase& other) noexcept : id_(other.id_) { Note(); }
  RefBase& operator=(const RefBase& other) noexcept = default;
  ~RefBase();

  Object* GetObject() const noexcept { return ObjectRegistry::Lookup(id_); }
  ObjectId id_;

 private:
  friend class CloneContext;
  void Note() noexcept;
};

// A weak, generation-checked handle to an engine object. It reads as null once the object is
// destroyed, and a destroyed object compares equal to null, as the game's code expects. Hold
// these (not raw pointers) across frames.
template <class T>
class Ref : public RefBase {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(T* object) noexcept : RefBase(IdOf(object)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) noexcept : RefBase(other.Id()) {}
  Ref(const Ref& other) noexcept = default;
  Ref& operator=(const Ref& other) noexcept = default;
  Ref& operator=(T* object) noexcept {
    id_ = IdOf(object);
    return *this;
  }

  T* Get() const noexcept {
    if constexpr (std::is_same_v<T, Object>) {
      return GetObject();
    } else {
      return static_cast<T*>(GetObject());
    }
  }
  T* operator->() const noexcept { return Get(); }
  T& operator*() const noexcept { return *Get(); }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  operator T*() const noexcept { return Get(); }

  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
  // Two handles are equal when they name the same live object, or both read as null.
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.Get() == b.Get();
  }

 private:
  static ObjectId IdOf(T* object) noexcept;
};

ObjectId InstanceIdOf(const Object* object) noexcept;

template <class T>
ObjectId Ref<T>::IdOf(T* object) noexcept {
  return object ? InstanceIdOf(object) : ObjectId{};
}

// A handle of a base type narrowed to a derived one; null when the object is of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) noexcept {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace Engine
