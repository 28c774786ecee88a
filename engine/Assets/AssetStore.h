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

class Object;

// When a finished load is delivered (see AssetStore::SetDelivery).
enum class AssetDelivery {
  // In the frame after the request, waiting for its worker if it is still busy, so a run on
  // the simulated clock delivers in the same frames every time (tests, the headless runner).
  NextFrame,
  // In the first frame after the request in which its work is done: the frame never waits for
  // a worker. The real-time run loop's choice.
  WhenReady,
};

// The engine's addressable assets: each kind (a C++ type) is loaded by the loader registered
// for it (a kind with a static DefaultLoader() registers that one on first use), by address, a
// path under the content folder (refused when it climbs out). Loads are asynchronous: the work
// runs on a worker thread and the completion comes in the async-completions phase of a later
// frame (see AssetDelivery), on the main thread; a request for a cached asset completes at
// once, before Load returns. Requests for one address while it loads join that load, completed
// in request order. A failure completes every waiter with null and is not cached. Each handle
// is one claim, given back by Release or when its last copy dies (a completion still due is
// then dropped); a claim made on behalf of an object goes when that object does, so a scene's
// objects give theirs back when it unloads, and objects kept across loads keep theirs. The
// asset is dropped when the last claim goes. Main thread only.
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

  // The handle is the claim: keep it as long as the asset is used (dropping it at once gives
  // the claim back at once, and `done` is then never called).
  template <class T>
  [[nodiscard]] static AssetHandle<T> Load(const std::string& address, Completion<T> done = {}) {
    return Load<T>(nullptr, address, std::move(done));
  }

  // A claim made on behalf of `requester` (a component, usually `this`): it lasts until the
  // requester is destroyed (with its scene, unless its object is kept across loads) or the
  // claim is released through the handle, which the caller may drop. `done` is called only
  // while the requester lives. A null requester is the plain Load above.
  template <class T>
  static AssetHandle<T> Load(const Object* requester, const std::string& address, Completion<T> done = {}) {
    if constexpr (requires { T::DefaultLoader(); }) {
      if (!HasLoader(typeid(T))) RegisterLoader<T>(T::DefaultLoader());
    }
    std::function<void(std::shared_ptr<const void>)> erased;
    if (done) erased = [done = std::move(done)](std::shared_ptr<const void> a) { done(std::static_pointer_cast<const T>(a)); };
    return AssetHandle<T>(LoadErased(typeid(T), TypeName<T>(), address, std::move(erased), requester));
  }

  // The asset when it is cached (loaded and claimed), else null; starts nothing.
  template <class T>
  static std::shared_ptr<const T> Find(const std::string& address) {
    return std::static_pointer_cast<const T>(FindErased(typeid(T), address));
  }

  static std::size_t LoadingCount();
  static std::size_t CachedCount();

  // Delivers the loads requested before this frame that the delivery mode lets through (the
  // async-completions phase calls it).
  static void DeliverCompletions();
  // NextFrame unless changed; Reset restores it.
  static void SetDelivery(AssetDelivery delivery);
  static AssetDelivery delivery();
  // Waits for running loads and forgets every load, cached asset and claim, calling nobody;
  // the registered loaders stay. Application::Shutdown runs it.
  static void Reset();

 private:
  friend class AssetTicket;
  using ErasedLoad = std::function<std::shared_ptr<const void>(const std::string&)>;
  static void RegisterErased(std::type_index kind, std::string kindName, bool mainThread, ErasedLoad load);
  static bool HasLoader(std::type_index kind);
  static std::shared_ptr<AssetTicket> LoadErased(std::type_index kind, const std::string& kindName,
                                                 const std::string& address,
                                                 std::function<void(std::shared_ptr<const void>)> done,
                                                 const Object* requester);
  static std::shared_ptr<const void> FindErased(std::type_index kind, const std::string& address);
  static std::shared_ptr<const void> AssetOf(const AssetTicket& ticket);
  static void Release(AssetTicket& ticket);
  // The claim of a ticket that dies unreleased.
  static void DropClaim(AssetTicket& ticket);
};

}  // namespace Engine
