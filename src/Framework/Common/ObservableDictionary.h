#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Framework/Utils/DebugUtils.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"
#include "Runtime/OrderedMap.h"

namespace Framework {

enum class DictionaryChangedType : std::int32_t {
  Init = 0,
  Add = 1,
  Remove = 2,
  Update = 3,
  Clear = 4,
};

template <class K, class V>
struct DictionaryChangedEventArgs {
  DictionaryChangedEventArgs() = default;
  DictionaryChangedEventArgs(DictionaryChangedType changeType, K key, V value)
      : ChangeType(changeType), Key(std::move(key)), Value(std::move(value)) {}

  DictionaryChangedType ChangeType = DictionaryChangedType::Init;
  K Key{};
  V Value{};
};

template <class K, class V>
class ObservableDictionary;

// The sender is the map that changed.
template <class K, class V>
using DictionaryChangedEventHandler =
    std::function<void(const ObservableDictionary<K, V>& sender, const DictionaryChangedEventArgs<K, V>& e)>;

namespace DictionaryText {
// Texts for the missing-key warning; kept apart so every value shape reads sensibly.
inline std::string Of(const std::string& v) { return v; }
inline std::string Of(bool v) { return v ? "True" : "False"; }
inline std::string Of(const Engine::DateTime& v) { return v.ToIsoString(); }
template <class T>
  requires std::is_arithmetic_v<T>
std::string Of(T v) {
  return std::to_string(v);
}
template <class T>
std::string Of(const std::vector<T>& v) {
  // A missing array reads as empty, which the game's code treats as "none".
  return v.empty() ? std::string("null") : "[" + std::to_string(v.size()) + " items]";
}

// Two placeholders: the key, then the default handed back.
inline constexpr const char* MissingKeyFormat = "ObservableDictionary: key '{}' not found, returning default '{}'";

inline std::string FormatMissingKey(const std::string& key, const std::string& fallback) {
  std::string text = MissingKeyFormat;
  auto first = text.find("{}");
  text.replace(first, 2, key);
  auto second = text.find("{}", first + key.size());
  text.replace(second, 2, fallback);
  return text;
}
}  // namespace DictionaryText

// The map type of the player record: an insertion-ordered map that raises exactly one
// change notification per changing operation, so a listener can rewrite the stored copy.
// Reads never notify. The mutating operations of the underlying map are not exposed: every
// change must go through an operation that notifies.
template <class K, class V>
class ObservableDictionary {
 public:
  using Map = Engine::OrderedMap<K, V>;
  using EventArgs = DictionaryChangedEventArgs<K, V>;
  using Handler = DictionaryChangedEventHandler<K, V>;
  using Token = typename Engine::Event<>::Token;
  using key_type = K;
  using mapped_type = V;
  using const_iterator = typename Map::const_iterator;

  ObservableDictionary() = default;
  explicit ObservableDictionary(const Map& source) { ReplaceAll(source); }
  ObservableDictionary(std::initializer_list<std::pair<K, V>> init) : map_(init) {}
  // Copies carry the content, never the subscribers.
  ObservableDictionary(const ObservableDictionary& other) : map_(other.map_) {}
  // Assigning would swap content without a notification; use ReplaceAll.
  ObservableDictionary& operator=(const ObservableDictionary&) = delete;

  // --- reads (no notification) ---
  std::size_t Count() const { return map_.size(); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  bool ContainsKey(const K& key) const { return map_.Contains(key); }
  bool TryGetValue(const K& key, V& out) const { return map_.TryGetValue(key, out); }
  const V* Find(const K& key) const { return map_.Find(key); }
  std::vector<K> Keys() const { return map_.Keys(); }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(map_.size());
    for (const auto& e : map_) values.push_back(e.second);
    return values;
  }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  const Map& Entries() const { return map_; }

  // The indexer's read: a missing key is reported and reads as the value type's default; it
  // is not added.
  V Get(const K& key) const {
    if (const V* v = map_.Find(key)) return *v;
    V fallback{};
    DebugUtils::LogWarning(DictionaryText::FormatMissingKey(DictionaryText::Of(key), DictionaryText::Of(fallback)));
    return fallback;
  }
  V operator[](const K& key) const { return Get(key); }

  // --- changes (one notification each) ---

  // Throws std::invalid_argument, changing nothing, when the key is present.
  void Add(const K& key, V value) {
    if (map_.Contains(key)) throw std::invalid_argument("An item with the same key has already been added.");
    map_.Insert(key, value);
    Raise(EventArgs(DictionaryChangedType::Add, key, std::move(value)));
  }

  bool Remove(const K& key) {
    const V* found = map_.Find(key);
    if (!found) return false;
    V removed = *found;
    map_.Erase(key);
    Raise(EventArgs(DictionaryChangedType::Remove, key, std::move(removed)));
    return true;
  }

  // The indexer's store: Add for a new key, Update (also for an equal value) for a present one.
  void Set(const K& key, V value) {
    V* found = map_.Find(key);
    if (!found) {
      Add(key, std::move(value));
      return;
    }
    *found = value;
    Raise(EventArgs(DictionaryChangedType::Update, key, std::move(value)));
  }

  void Clear() {
    map_.Clear();
    Raise(EventArgs(DictionaryChangedType::Clear, K{}, V{}));
  }

  // Swaps the whole content while keeping this object (and its subscribers): one Init.
  void ReplaceAll(const Map& source) {
    Map copy;
    for (const auto& [k, v] : source) copy.Insert(k, v);
    map_ = std::move(copy);
    Raise(EventArgs(DictionaryChangedType::Init, K{}, V{}));
  }
  void ReplaceAll(const ObservableDictionary& source) {
    if (&source == this) {
      Raise(EventArgs(DictionaryChangedType::Init, K{}, V{}));
      return;
    }
    ReplaceAll(source.map_);
  }

  // --- subscribers ---
  Token Subscribe(Handler handler) {
    return changed_.Add([this, h = std::move(handler)](const EventArgs& e) { h(*this, e); });
  }
  // Unsubscribing a token that is not attached does nothing.
  void Unsubscribe(Token token) { changed_.Remove(token); }
  void ClearHandlers() { changed_.Clear(); }
  std::size_t HandlerCount() const { return changed_.Count(); }

  bool operator==(const ObservableDictionary& other) const { return map_ == other.map_; }

 private:
  void Raise(const EventArgs& args) const {
    if (changed_.Empty()) return;
    changed_.Raise(args);
  }

  Map map_;
  Engine::Event<const EventArgs&> changed_;
};

}  // namespace Framework
