#include "Assets/AssetStore.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <map>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Assets/Prefab.h"
#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Core/Lifecycle.h"
#include "Core/Object.h"
#include "Runtime/Log.h"
#include "Runtime/Time.h"

namespace Engine {

namespace {

struct Loader {
  std::string kindName;
  bool mainThread = false;
  std::function<std::shared_ptr<const void>(const std::string&)> load;
};

struct Outcome {
  std::shared_ptr<const void> asset;
  std::string error;
};

// The store does not keep the ticket alive: a requester that dropped its handle (or died with
// it) has given its claim back, and its completion is not delivered.
struct Waiter {
  std::weak_ptr<AssetTicket> ticket;
  std::function<void(std::shared_ptr<const void>)> done;
};

using Key = std::pair<std::type_index, std::string>;

struct Entry {
  explicit Entry(Key k) : key(std::move(k)) {}
  std::uint64_t id = 0;
  Key key;
  bool loaded = false;
  int claims = 0;
  int requestFrame = 0;
  std::shared_ptr<const void> asset;
  std::vector<Waiter> waiters;
  Loader loader;             // a copy, so a later registration does not change a running load
  std::future<Outcome> work;  // off the main thread; invalid for main-thread kinds
};

struct ObjectIdHash {
  std::size_t operator()(ObjectId id) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(id.index) << 32) | id.generation);
  }
};

// Set when the store's state is destroyed at exit: handles and objects that die after it
// (statics) have nothing left to give back.
bool stateGone = false;

struct State {
  ~State() { stateGone = true; }
  std::map<std::type_index, Loader> loaders;
  std::map<Key, Entry> entries;
  std::vector<Key> loading;  // in request order, which is the order of delivery
  // The claims held on behalf of each object, given back when it goes.
  std::unordered_map<ObjectId, std::vector<std::shared_ptr<AssetTicket>>, ObjectIdHash> byRequester;
  AssetDelivery delivery = AssetDelivery::NextFrame;
  std::uint64_t lastId = 0;
  bool hooked = false;
};

State& S() {
  // Destroyed at exit (after the last frame), which waits for loads still running.
  static State s;
  return s;
}

void ReleaseClaimsOf(ObjectId requester) {
  if (stateGone) return;
  auto it = S().byRequester.find(requester);
  if (it == S().byRequester.end()) return;
  // Taken out first: releasing may drop an asset whose objects go through here too.
  std::vector<std::shared_ptr<AssetTicket>> claims = std::move(it->second);
  S().byRequester.erase(it);
  for (auto& ticket : claims) ticket->Release();
}

bool WorkDone(const Entry& e) {
  return !e.work.valid() || e.work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Outcome Run(const Loader& loader, const std::string& address) {
  try {
    if (!Resources::IsSafePath(address)) return {nullptr, "the address leaves the content folder"};
    auto asset = loader.load(address);
    if (!asset) return {nullptr, "nothing was loaded"};
    return {std::move(asset), {}};
  } catch (const std::exception& e) {
    return {nullptr, e.what()};
  } catch (...) {
    return {nullptr, "unknown error"};
  }
}

// Registered lazily, so that a program that never loads an asset pays nothing; the handlers
// outlive Application::Shutdown like every phase handler.
void Hook() {
  State& s = S();
  if (s.hooked) return;
  s.hooked = true;
  Application::Phase(FramePhase::AsyncCompletions).Add([] { AssetStore::DeliverCompletions(); });
  Application::ShutdownPhase().Add([] { AssetStore::Reset(); });
  Lifecycle::AddGoneHook(&ReleaseClaimsOf);
}

Entry* FindEntry(const Key& key, std::uint64_t id) {
  auto it = S().entries.find(key);
  return it != S().entries.end() && it->second.id == id ? &it->second : nullptr;
}

}  // namespace

AssetTicket::~AssetTicket() {
  if (!released_) AssetStore::DropClaim(*this);
}

std::shared_ptr<const void> AssetTicket::Asset() const { return AssetStore::AssetOf(*this); }

void AssetTicket::Release() { AssetStore::Release(*this); }

void AssetStore::RegisterErased(std::type_index kind, std::string kindName, bool mainThread, ErasedLoad load) {
  Hook();
  S().loaders[kind] = Loader{std::move(kindName), mainThread, std::move(load)};
}

bool AssetStore::HasLoader(std::type_index kind) { return S().loaders.count(kind) != 0; }

std::shared_ptr<AssetTicket> AssetStore::LoadErased(std::type_index kind, const std::string& kindName,
                                                    const std::string& address,
                                                    std::function<void(std::shared_ptr<const void>)> done,
                                                    const Object* requester) {
  Hook();
  State& s = S();
  Key key{kind, address};
  std::shared_ptr<AssetTicket> ticket;
  auto claimFor = [&](std::uint64_t entry) {
    ticket = std::make_shared<AssetTicket>(kind, address, entry);
    if (requester != nullptr) {
      ticket->requester_ = requester->GetInstanceId();
      s.byRequester[ticket->requester_].push_back(ticket);
    }
  };
  auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    Entry& e = it->second;
    claimFor(e.id);
    ++e.claims;
    if (e.loaded) {
      ticket->done_ = true;
      auto asset = e.asset;  // the callback may release the last claim
      if (done) Guarded("asset completion", [&] { done(asset); });
    } else {
      e.waiters.push_back({ticket, std::move(done)});
    }
    return ticket;
  }

  Entry e(key);
  e.id = ++s.lastId;
  e.claims = 1;
  e.requestFrame = Time::frameCount();
  claimFor(e.id);
  e.waiters.push_back({ticket, std::move(done)});
  auto loader = s.loaders.find(kind);
  if (loader == s.loaders.end()) {
    e.loader.kindName = kindName;
    e.loader.load = [](const std::string&) -> std::shared_ptr<const void> {
      throw std::runtime_error("no loader is registered for this kind");
    };
    e.loader.mainThread = true;
  } else {
    e.loader = loader->second;
  }
  if (!e.loader.mainThread) {
    try {
      e.work = std::async(std::launch::async, [load = e.loader, address] { return Run(load, address); });
    } catch (const std::system_error&) {
      // No thread to be had: the load runs on the main thread when it is delivered.
    }
  }
  s.entries.emplace(key, std::move(e));
  s.loading.push_back(key);
  return ticket;
}

std::shared_ptr<const void> AssetStore::FindErased(std::type_index kind, const std::string& address) {
  auto it = S().entries.find(Key{kind, address});
  return it != S().entries.end() && it->second.loaded ? it->second.asset : nullptr;
}

std::shared_ptr<const void> AssetStore::AssetOf(const AssetTicket& ticket) {
  if (ticket.released_ || !ticket.done_) return nullptr;
  Entry* e = FindEntry(Key{ticket.kind_, ticket.address_}, ticket.entry_);
  return e && e->loaded ? e->asset : nullptr;
}

void AssetStore::Release(AssetTicket& ticket) {
  if (ticket.released_ || stateGone) return;
  if (!ticket.requester_.IsNull()) {
    auto it = S().byRequester.find(ticket.requester_);
    if (it != S().byRequester.end()) {
      // The index holds one reference; the caller holds another, so the ticket outlives this.
      std::erase_if(it->second, [&ticket](const std::shared_ptr<AssetTicket>& t) { return t.get() == &ticket; });
      if (it->second.empty()) S().byRequester.erase(it);
    }
  }
  DropClaim(ticket);
}

void AssetStore::DropClaim(AssetTicket& ticket) {
  if (ticket.released_ || stateGone) return;
  ticket.released_ = true;
  Key key{ticket.kind_, ticket.address_};
  Entry* e = FindEntry(key, ticket.entry_);
  if (!e) return;
  // A load still running keeps going; whether it is cached is decided when it completes.
  if (--e->claims > 0 || !e->loaded) return;
  // Out of the table before it is dropped: an asset that owns objects (a template) may reach
  // the store again from their destructors.
  std::shared_ptr<const void> dropped = std::move(e->asset);
  S().entries.erase(key);
  dropped.reset();
}

std::size_t AssetStore::LoadingCount() { return S().loading.size(); }

std::size_t AssetStore::CachedCount() { return S().entries.size() - S().loading.size(); }

void AssetStore::SetDelivery(AssetDelivery delivery) { S().delivery = delivery; }

AssetDelivery AssetStore::delivery() { return S().delivery; }

void AssetStore::DeliverCompletions() {
  State& s = S();
  const int frame = Time::frameCount();
  const bool wait = s.delivery == AssetDelivery::NextFrame;
  std::vector<Key> due;
  for (const Key& key : s.loading) {
    const Entry& e = s.entries.at(key);
    if (e.requestFrame < frame && (wait || WorkDone(e))) due.push_back(key);
  }
  for (const Key& key : due) {
    auto it = s.entries.find(key);
    if (it == s.entries.end()) continue;
    Entry& e = it->second;
    Outcome outcome = e.work.valid() ? e.work.get() : Run(e.loader, key.second);
    std::vector<Waiter> waiters = std::move(e.waiters);
    s.loading.erase(std::find(s.loading.begin(), s.loading.end(), key));
    // The entry settles before any callback runs, so a callback that asks again finds the
    // cached asset, or starts a fresh load after a failure.
    if (outcome.asset && e.claims > 0) {
      e.loaded = true;
      e.asset = outcome.asset;
    } else {
      if (!outcome.asset) {
        Debug::Log("Asset load failed: " + e.loader.kindName + " '" + key.second + "': " + outcome.error,
                   LogType::Warning);
      }
      s.entries.erase(it);
    }
    for (Waiter& w : waiters) {
      // Held for the call: a callback may drop the requester's last handle.
      std::shared_ptr<AssetTicket> ticket = w.ticket.lock();
      if (!ticket || ticket->released_) continue;
      ticket->done_ = true;
      if (w.done) Guarded("asset completion", [&] { w.done(outcome.asset); });
    }
  }
}

void AssetStore::Reset() {
  State& s = S();
  for (auto& [key, e] : s.entries) {
    if (e.work.valid()) e.work.wait();
  }
  // The claims held for objects first, taken out of the table before they go: dropping an
  // asset (a template's objects) may come back here.
  std::exchange(s.byRequester, {});
  // The same for the loads and their waiters: a waiter's completion may own a template whose
  // claims are released as it goes, and those must find an empty table, not one being cleared.
  {
    auto entries = std::exchange(s.entries, {});
    auto loading = std::exchange(s.loading, {});
  }
  s.delivery = AssetDelivery::NextFrame;
  Prefab::ClearBuilders();
}

}  // namespace Engine
