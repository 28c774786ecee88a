#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "Assets/AssetHandle.h"
#include "Assets/AssetLoader.h"
#include "Core/TypeName.h"

namespace Engine {

// The engine's addressable assets: each kind (a C++ type) is loaded by the loader registered
// for it (a kind with a static DefaultLoader() registers that one on first use), by address, a
// path under the content folder (refused when it climbs out). Loads are asynchronous: the work
// runs on a worker thread and the completion comes in the async-completions phase of the next
// frame, on the main thread; a request for a cached asset completes at once, before Load
// returns. Requests for one address while it loads join that load, completed in request order.
// A failure completes every waiter with null and is not cached. Each handle is one claim; the
// asset is dropped when the last claim is released. Main thread only.
class AssetStore {
 public:
  template <class T>
  using Completion = std::function<void(std::shared_ptr<const T>)>;

  template <class T>
  static void RegisterLoader(AssetLoader<T> loader) {
    auto load = std::move(loader.load);
    RegisterErased(typeid(T), TypeName<T>(), loader.mainThread,
                   [load](const std::string& address) -> std::shared_ptr<const void> { return load(address); });
  }

  template <class T>
  static AssetHandle<T> Load(const std::string& address, Completion<T> done = {}) {
    if constexpr (requires { T::DefaultLoader(); }) {
      if (!HasLoader(typeid(T))) RegisterLoader<T>(T::DefaultLoader());
    }
    std::function<void(std::shared_ptr<const void>)> erased;
    if (done) erased = [done = std::move(done)](std::shared_ptr<const void> a) { done(std::static_pointer_cast<const T>(a)); };
    return AssetHandle<T>(LoadErased(typeid(T), TypeName<T>(), address, std::move(erased)));
  }

  // The asset when it is cached (loaded and claimed), else null; starts nothing.
  template <class T>
  static std::shared_ptr<const T> Find(const std::string& address) {
    return std::static_pointer_cast<const T>(FindErased(typeid(T), address));
  }

  static std::size_t LoadingCount();
  static std::size_t CachedCount();

  // Delivers the loads requested before this frame (the async-completions phase calls it).
  static void DeliverCompletions();
  // Waits for running loads and forgets every load and cached asset, calling nobody; the
  // registered loaders stay. Application::Shutdown runs it.
  static void Reset();

 private:
  friend class AssetTicket;
  using ErasedLoad = std::function<std::shared_ptr<const void>(const std::string&)>;
  static void RegisterErased(std::type_index kind, std::string kindName, bool mainThread, ErasedLoad load);
  static bool HasLoader(std::type_index kind);
  static std::shared_ptr<AssetTicket> LoadErased(std::type_index kind, const std::string& kindName,
                                                 const std::string& address,
                                                 std::function<void(std::shared_ptr<const void>)> done);
  static std::shared_ptr<const void> FindErased(std::type_index kind, const std::string& address);
  static std::shared_ptr<const void> AssetOf(const AssetTicket& ticket);
  static void Release(AssetTicket& ticket);
};

}  // namespace Engine
