#include "Assets/AssetStore.h"

#include <algorithm>
#include <exception>
#include <future>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "Assets/Prefab.h"
#include "Assets/Resources.h"
#include "Core/Application.h"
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

struct Waiter {
  std::shared_ptr<AssetTicket> ticket;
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

struct State {
  std::map<std::type_index, Loader> loaders;
  std::map<Key, Entry> entries;
  std::vector<Key> loading;  // in request order, which is the order of delivery
  std::uint64_t lastId = 0;
  bool hooked = false;
};

State& S() {
  static State s;
  return s;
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
}

Entry* FindEntry(const Key& key, std::uint64_t id) {
  auto it = S().entries.find(key);
  return it != S().entries.end() && it->second.id == id ? &it->second : nullptr;
}

}  // namespace

std::shared_ptr<const void> AssetTicket::Asset() const { return AssetStore::AssetOf(*this); }

void AssetTicket::Release() { AssetStore::Release(*this); }

void AssetStore::RegisterErased(std::type_index kind, std::string kindName, bool mainThread, ErasedLoad load) {
  Hook();
  S().loaders[kind] = Loader{std::move(kindName), mainThread, std::move(load)};
}

bool AssetStore::HasLoader(std::type_index kind) { return S().loaders.count(kind) != 0; }

std::shared_ptr<AssetTicket> AssetStore::LoadErased(std::type_index kind, const std::string& kindName,
                                                    const std::string& address,
                                                    std::function<void(std::shared_ptr<const void>)> done) {
  Hook();
  State& s = S();
  Key key{kind, address};
  auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    Entry& e = it->second;
    auto ticket = std::make_shared<AssetTicket>(kind, address, e.id);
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
  auto ticket = std::make_shared<AssetTicket>(kind, address, e.id);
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
  if (ticket.released_) return;
  ticket.released_ = true;
  Key key{ticket.kind_, ticket.address_};
  Entry* e = FindEntry(key, ticket.entry_);
  if (!e) return;
  // A load still running keeps going; whether it is cached is decided when it completes.
  if (--e->claims <= 0 && e->loaded) S().entries.erase(key);
}

std::size_t AssetStore::LoadingCount() { return S().loading.size(); }

std::size_t AssetStore::CachedCount() { return S().entries.size() - S().loading.size(); }

void AssetStore::DeliverCompletions() {
  State& s = S();
  const int frame = Time::frameCount();
  std::vector<Key> due;
  for (const Key& key : s.loading) {
    if (s.entries.at(key).requestFrame < frame) due.push_back(key);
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
      if (w.ticket->released_) continue;
      w.ticket->done_ = true;
      if (w.done) Guarded("asset completion", [&] { w.done(outcome.asset); });
    }
  }
}

void AssetStore::Reset() {
  State& s = S();
  for (auto& [key, e] : s.entries) {
    if (e.work.valid()) e.work.wait();
  }
  s.entries.clear();
  s.loading.clear();
  Prefab::ClearBuilders();
}

}  // namespace Engine
