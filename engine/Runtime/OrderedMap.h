#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// A hash map that is walked in insertion order (the order the game's code relies on when it
// enumerates the record's maps and item tables). Removing an entry keeps the order of the rest.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using Entries = std::vector<value_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (const auto& e : init) Insert(e.first, e.second);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool Contains(const K& key) const { return index_.count(key) != 0; }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (!v) return false;
    out = *v;
    return true;
  }

  // Adds a new entry; false (and nothing changed) when the key is present.
  bool Insert(const K& key, V value) {
    if (Contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  // Stores the value, adding the key at the end when it is new.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
    } else {
      Insert(key, std::move(value));
    }
  }

  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    Insert(key, V{});
    return entries_.back().second;
  }

  const V& At(const K& key) const {
    const V* v = Find(key);
    if (!v) throw std::out_of_range("OrderedMap: key not found");
    return *v;
  }

  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  Entries entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Engine
