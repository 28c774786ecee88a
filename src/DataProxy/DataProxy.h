#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Common/JsonConvert.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "Runtime/Event.h"

// The value handed to PropertyChanged listeners: a view of the property's current value with
// its type, valid only during the notification. Listeners that know the type read it with As.
struct PropertyValue {
  const void* Ptr = nullptr;
  const std::type_info* Type = nullptr;

  template <class U>
  static PropertyValue Of(const U& value) {
    return PropertyValue{&value, &typeid(U)};
  }
  template <class U>
  const U* As() const {
    return Type && *Type == typeid(U) ? static_cast<const U*>(Ptr) : nullptr;
  }
};

// The mechanism behind a record proxy: the wrapped record, the entry key prefix, the loading
// flag, the change event and the write-through of one property into its preference entry.
// The derived proxy knows the properties; this base knows how one is stored and loaded.
template <class T>
class DataProxy {
 public:
  using PropertyChangedEvent = Engine::Event<const std::string&, const PropertyValue&>;
  using PropertyChangedHandler = typename PropertyChangedEvent::Handler;
  using Token = typename PropertyChangedEvent::Token;

  explicit DataProxy(std::unique_ptr<T> data)
      : data_(data ? std::move(data) : std::make_unique<T>()), keyPrefix_(BuildSettings::ProxyKeyPrefix()) {}
  virtual ~DataProxy() = default;
  DataProxy(const DataProxy&) = delete;
  DataProxy& operator=(const DataProxy&) = delete;

  T& Data() { return *data_; }
  const T& Data() const { return *data_; }
  const std::string& KeyPrefix() const { return keyPrefix_; }
  bool IsLoading() const { return isLoading_; }

  Token AddPropertyChangedHandler(PropertyChangedHandler handler) { return propertyChanged_.Add(std::move(handler)); }
  bool RemovePropertyChangedHandler(Token token) { return propertyChanged_.Remove(token); }

  // Reads every property from the store. Never stops half-way: an entry that cannot be read
  // is reported and the property keeps its value.
  void LoadAll() {
    isLoading_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{isLoading_};
    LoadProperties();
  }

  virtual void Persist(bool isForce) = 0;
  virtual void Save(bool isForce) = 0;

 protected:
  virtual void LoadProperties() = 0;

  // Encrypt(KeyPrefix + name); empty (reported) when the cipher fails, and such a property is
  // then neither written nor loaded rather than sharing one bogus entry with others.
  std::string MakeEntryKey(const std::string& name) const {
    auto key = EncryptUtils::Encrypt(keyPrefix_ + name);
    if (!key || key->empty()) {
      DebugUtils::LogError("DataProxy: no entry key for property " + name);
      return {};
    }
    return *key;
  }

  void RaisePropertyChanged(const std::string& name, const PropertyValue& value) {
    propertyChanged_.Raise(name, value);
  }

  // The write-through of one property; nothing while loading, nothing for a null text. True
  // when the value was handed to the store.
  template <class V>
  bool WriteThrough(const std::string& key, const V& value) {
    if (isLoading_ || key.empty()) return false;
    if constexpr (Framework::JsonConvert::IsOptionalText<V>::value) {
      if (!value) return false;
      DataUtils::SetValue(key, *value);
    } else {
      DataUtils::SetValue(key, value);
    }
    return true;
  }

  // Reads one property's entry and hands the value to assign; a missing or unreadable entry
  // leaves the property as it is (at load, its default). An entry of another kind than the
  // property's (an int property's entry holding a text, NULL or garbage) does not decode: it
  // is reported, never unmasked into a number.
  template <class V, class Assign>
  void LoadProperty(const std::string& key, const char* name, Assign&& assign) {
    if (key.empty()) return;
    try {
      if (!DataUtils::HasKey(key)) return;
      if (!DataUtils::template HoldsKindOf<V>(key)) {
        DebugUtils::LogWarning(std::string("DataProxy: entry of ") + name + " does not hold a value of its kind; value kept");
        return;
      }
      std::optional<V> value = DataUtils::template GetValue<V>(key);
      // Null: the codec has already reported why (a text that does not decrypt).
      if (!value) return;
      assign(std::move(*value));
    } catch (const std::exception& e) {
      DebugUtils::LogWarning(std::string("DataProxy: entry of ") + name + " is unreadable (" + e.what() + "); value kept");
    }
  }

 private:
  std::unique_ptr<T> data_;
  std::string keyPrefix_;
  bool isLoading_ = false;
  PropertyChangedEvent propertyChanged_;
};
