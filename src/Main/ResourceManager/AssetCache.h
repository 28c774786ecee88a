#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Assets/AssetStore.h"

// One family of the resource manager's assets: the assets loaded and kept under their keys,
// their load handles (kept for the release) and the callbacks waiting for a running load.
// A request for a kept asset calls back at once; requests that come while a load runs join it
// and are called in request order. A failure calls every waiter with null, releases the handle
// and keeps nothing, so the next request loads again. Main thread only.
template <class T, class Key = std::string>
class AssetCache {
 public:
  using Callback = std::function<void(std::shared_ptr<const T>)>;
  // Makes the store address of a key.
  using AddressOf = std::function<std::string(const Key&)>;

  explicit AssetCache(AddressOf addressOf = [](const Key& key) { return std::string(key); })
      : addressOf_(std::move(addressOf)) {}

  void Load(const Key& key, Callback callback) {
    if (auto found = loaded_.find(key); found != loaded_.end()) {
      if (callback) callback(found->second);
      return;
    }
    std::vector<Callback>& waiting = waiters_[key];
    const bool running = !waiting.empty();
    waiting.push_back(std::move(callback));
    if (running) return;
    // A shared cell, since an asset the store holds completes before Load returns the handle.
    auto handle = std::make_shared<Engine::AssetHandle<T>>();
    running_[key] = handle;
    *handle = Engine::AssetStore::Load<T>(addressOf_(key), [this, key, handle](std::shared_ptr<const T> asset) {
      Complete(key, std::move(asset), handle);
    });
  }

  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;
  // Gives back every claim; a released handle's running load calls nobody, so no completion
  // reaches a cache that is gone.
  ~AssetCache() {
    for (auto& [key, handle] : handles_) handle->Release();
    for (auto& [key, handle] : running_) handle->Release();
  }

  void Release(const Key& key) {
    loaded_.erase(key);
    if (auto found = handles_.find(key); found != handles_.end()) {
      found->second->Release();
      handles_.erase(found);
    }
  }

  bool IsLoaded(const Key& key) const { return loaded_.count(key) != 0; }
  bool IsLoading(const Key& key) const {
    auto found = waiters_.find(key);
    return found != waiters_.end() && !found->second.empty();
  }
  // The kept asset, or null; starts nothing.
  std::shared_ptr<const T> Find(const Key& key) const {
    auto found = loaded_.find(key);
    return found == loaded_.end() ? nullptr : found->second;
  }

 private:
  using Cell = std::shared_ptr<Engine::AssetHandle<T>>;

  void Complete(const Key& key, std::shared_ptr<const T> asset, const Cell& handle) {
    running_.erase(key);
    if (asset) {
      loaded_[key] = asset;
      handles_[key] = handle;
    } else {
      handle->Release();
    }
    // Taken out first: a callback may request this key again, and must then start a new load.
    std::vector<Callback> waiting = std::move(waiters_[key]);
    waiters_[key].clear();
    for (const Callback& callback : waiting) {
      if (callback) callback(asset);
    }
  }

  AddressOf addressOf_;
  std::map<Key, std::shared_ptr<const T>> loaded_;
  std::map<Key, Cell> handles_;
  std::map<Key, Cell> running_;  // the handles of loads still running, released with the cache
  std::map<Key, std::vector<Callback>> waiters_;
};
