/*
 * Runs each ad unit as a small state machine: Idle, Loading, Ready and, for full-screen kinds,
 * Showing, then Idle again. A banner stays Ready and tracks its visibility apart, in onScreen.
 * Load and Show start the steps, and Tick ends those whose dueAt has passed. State changes at once
 * while the matching event is posted, so a handler sees the unit as it is by then, not as it was
 * when the event arose. Posted work keeps a raw pointer to the client's AdEvents, which must
 * therefore outlive it.
 */
#include "AdNetwork/SimulatedAdNetwork.h"

#include <utility>

#include "AdNetwork/MainThreadQueue.h"
#include "Core/Application.h"
#include "Runtime/Time.h"

namespace Sdk {

SimulatedAdNetwork::SimulatedAdNetwork(std::string networkName) : networkName_(std::move(networkName)) {
  // This marks the constructing thread as the main one, so a network must first be reached from
  // there.
  MainThreadQueue::Install();
  // The networks live for the process; the frame loop's phase handlers stay across Shutdown.
  Engine::Application::Phase(Engine::FramePhase::Input).Add([this] { Tick(); });
}

double SimulatedAdNetwork::Now() { return Engine::Time::realtimeSinceStartup(); }

// Matches by prefix: "Show" counts "ShowBanner a" and "ShowMRec b" alike, and an empty prefix
// counts every call.
int SimulatedAdNetwork::CountCalls(const std::string& prefix) const {
  int n = 0;
  for (const auto& call : calls_)
    if (call.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

// lastSerial_ is kept as well, so an ad loaded after a reset never shares a serial with an earlier
// one. Callbacks already posted stay in the main-thread queue; MainThreadQueue::Clear drops those.
void SimulatedAdNetwork::Reset() {
  ClearClients();
  initialized_ = false;
  consent_ = AdConsent::Unknown;
  units_.clear();
  ++screenRevision_;  // never back to an earlier value: a viewer may hold it
  scriptedLoads_.clear();
  scriptedShows_.clear();
  revenues_.clear();
  calls_.clear();
  settings = Settings{};
}

// IsInitialized is true at once, while the announcement waits for the queue to drain.
void SimulatedAdNetwork::MarkInitialized(std::function<void()> announce) {
  initialized_ = true;
  MainThreadQueue::Post(std::move(announce));
}

void SimulatedAdNetwork::ScriptLoad(const std::string& unitId, LoadOutcome outcome) {
  scriptedLoads_[unitId].push_back(std::move(outcome));
}

void SimulatedAdNetwork::ScriptShow(const std::string& unitId, ShowOutcome outcome) {
  scriptedShows_[unitId].push_back(outcome);
}

void SimulatedAdNetwork::SetRevenue(const std::string& unitId, double revenue) { revenues_[unitId] = revenue; }

AdInfo SimulatedAdNetwork::InfoOf(const std::string& unitId, const Unit& unit) const {
  AdInfo info;
  info.AdUnitId = unitId;
  info.NetworkName = networkName_;
  info.AdFormat = unit.format;
  auto revenue = revenues_.find(unitId);
  info.Revenue = revenue != revenues_.end() ? revenue->second : settings.Revenue;
  info.Currency = settings.Currency;
  info.Serial = unit.serial;
  return info;
}

void SimulatedAdNetwork::Load(const std::string& unitId, AdEvents& events, UnitKind kind, const std::string& format) {
  Unit& unit = units_[unitId];
  // The client, kind and format are rebound even when the state check below starts no load.
  unit.events = &events;
  unit.kind = kind;
  unit.format = format;
  // A load while one runs, or of a ready or showing ad, changes nothing, as on a device.
  if (unit.state != State::Idle) return;
  StartLoad(unitId, unit);
}

void SimulatedAdNetwork::KeepLoaded(const std::string& unitId, AdEvents& events, UnitKind kind,
                                    const std::string& format) {
  // Set before the load so that a failure of this very first load is retried too. Only Reset ends
  // it, by dropping the unit.
  units_[unitId].keepLoaded = true;
  Load(unitId, events, kind, format);
}

void SimulatedAdNetwork::StartLoad(const std::string& unitId, Unit& unit) {
  auto& scripted = scriptedLoads_[unitId];
  // Each load uses up one scripted outcome, and the automatic reloads of a kept unit count as
  // loads.
  if (!scripted.empty()) {
    unit.loading = scripted.front();
    scripted.pop_front();
  } else {
    unit.loading = LoadOutcome{settings.LoadDelaySeconds, false, {}};
  }
  // This replaces the outcome after it was taken, so a load before initialisation still uses up a
  // scripted one. With no delay, it fails at the next Tick.
  if (!initialized_) unit.loading = LoadOutcome{0.0f, true, "the network is not initialised"};
  SetState(unit, State::Loading);
  unit.dueAt = Now() + unit.loading.DelaySeconds;
}

void SimulatedAdNetwork::EndLoad(const std::string& unitId, Unit& unit) {
  AdEvents* events = unit.events;
  if (unit.loading.Fails) {
    // Copied first, because StartLoad overwrites unit.loading with the next attempt.
    const std::string error = unit.loading.Error;
    SetState(unit, State::Idle);
    if (unit.keepLoaded) {
      StartLoad(unitId, unit);
      // The retry pause comes on top of the load's own delay: with the default settings, a failure
      // at 20 s makes the next attempt end at 20 + 1.5 + 8 = 29.5 s.
      unit.dueAt += settings.AutoLoadRetrySeconds;
    }
    MainThreadQueue::Post([events, unitId, error] { events->LoadFailed.Raise(unitId, error); });
    return;
  }
  SetState(unit, State::Ready);
  // Incremented before use, so serials start at 1 and 0 stays free to mean no ad.
  unit.serial = ++lastSerial_;
  unit.impressionSent = false;
  const AdInfo info = InfoOf(unitId, unit);
  MainThreadQueue::Post([events, info] { events->Loaded.Raise(info); });
  // A banner put on screen before its ad arrived earns its impression here; one shown after
  // loading earns it in Show.
  if (unit.kind == UnitKind::Banner && unit.onScreen) SendImpression(unitId, unit);
}

void SimulatedAdNetwork::SendImpression(const std::string& unitId, Unit& unit) {
  // One impression per loaded ad: hiding and showing a banner again pays nothing more, since only
  // EndLoad clears the flag.
  if (unit.impressionSent) return;
  unit.impressionSent = true;
  const AdInfo info = InfoOf(unitId, unit);
  AdEvents* events = unit.events;
  MainThreadQueue::Post([events, info] { events->RevenuePaid.Raise(info); });
}

bool SimulatedAdNetwork::IsReady(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.state == State::Ready;
}

bool SimulatedAdNetwork::IsOnScreen(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.onScreen;
}

// State changes after a unit's creation go through here so that the revision moves with them. Code
// that changes onScreen moves it by itself.
void SimulatedAdNetwork::SetState(Unit& unit, State state) {
  unit.state = state;
  ++screenRevision_;
}

std::vector<SimulatedAdNetwork::ScreenAd> SimulatedAdNetwork::AdsOnScreen() const {
  std::vector<ScreenAd> ads;
  for (const auto& [unitId, unit] : units_) {
    const bool seen = unit.kind == UnitKind::Banner ? unit.onScreen && unit.state == State::Ready
                                                    : unit.state == State::Showing;
    if (seen) ads.push_back({unitId, unit.kind, unit.format, unit.serial});
  }
  return ads;
}

void SimulatedAdNetwork::Show(const std::string& unitId) {
  auto it = units_.find(unitId);
  // A unit that was never loaded has no client to report to, so the call is dropped silently.
  if (it == units_.end()) return;
  Unit& unit = it->second;
  if (unit.kind == UnitKind::Banner) {
    // Remembered even with no ad loaded; the banner then appears as soon as its load ends.
    unit.onScreen = true;
    ++screenRevision_;
    if (unit.state == State::Ready) SendImpression(unitId, unit);
    return;
  }
  AdEvents* events = unit.events;
  if (unit.state != State::Ready) {
    // The serial here is that of the unit's last loaded ad, or 0 when none has loaded yet.
    const AdInfo info = InfoOf(unitId, unit);
    MainThreadQueue::Post([events, info] { events->DisplayFailed.Raise(info, "the ad is not ready"); });
    return;
  }
  // Read only after the ready check, so a refused show leaves the scripted outcome for the next
  // one.
  auto& scripted = scriptedShows_[unitId];
  ShowOutcome outcome = ShowOutcome::WatchedToEnd;
  if (!scripted.empty()) {
    outcome = scripted.front();
    scripted.pop_front();
  }
  const AdInfo info = InfoOf(unitId, unit);
  if (outcome == ShowOutcome::FailsToShow) {
    SetState(unit, State::Idle);
    MainThreadQueue::Post([events, info] { events->DisplayFailed.Raise(info, "the ad failed to play"); });
    if (unit.keepLoaded) StartLoad(unitId, unit);
    return;
  }
  SetState(unit, State::Showing);
  unit.ending = outcome;
  // With the default settings, a rewarded ad shown at 30 s is due to end at 45 s, and another
  // full-screen ad at 35 s.
  unit.dueAt = Now() + (unit.kind == UnitKind::Rewarded ? settings.RewardedSeconds : settings.FullScreenSeconds);
  MainThreadQueue::Post([events, info] {
    events->Displayed.Raise(info);
    events->RevenuePaid.Raise(info);
  });
}

void SimulatedAdNetwork::Hide(const std::string& unitId) {
  auto it = units_.find(unitId);
  if (it == units_.end() || it->second.kind != UnitKind::Banner) return;
  it->second.onScreen = false;
  ++screenRevision_;
}

bool SimulatedAdNetwork::Finish(const std::string& unitId, ShowOutcome outcome) {
  // Banners never enter Showing, so for them this returns false.
  auto it = units_.find(unitId);
  if (it == units_.end() || it->second.state != State::Showing) return false;
  EndShow(unitId, it->second, outcome);
  return true;
}

void SimulatedAdNetwork::EndShow(const std::string& unitId, Unit& unit, ShowOutcome outcome) {
  const AdInfo info = InfoOf(unitId, unit);
  AdEvents* events = unit.events;
  const bool rewarded = unit.kind == UnitKind::Rewarded && outcome == ShowOutcome::WatchedToEnd;
  // The reward is reported before the close, as a network does when the video has played out.
  MainThreadQueue::Post([events, info, rewarded] {
    if (rewarded) events->RewardReceived.Raise(info);
    events->Hidden.Raise(info);
  });
  SetState(unit, State::Idle);
  if (unit.keepLoaded) StartLoad(unitId, unit);
}

std::uint64_t SimulatedAdNetwork::ShowingSerial(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.state == State::Showing ? it->second.serial : 0;
}

void SimulatedAdNetwork::ReportReward(const std::string& unitId, std::uint64_t serial) {
  // units_ is read inside the posted work, on the main thread, which is what lets other threads
  // call this. The given serial replaces the unit's current one, so a late report still names the
  // ad it belongs to.
  MainThreadQueue::Post([this, unitId, serial] {
    auto it = units_.find(unitId);
    if (it == units_.end() || !it->second.events) return;
    AdInfo info = InfoOf(unitId, it->second);
    info.Serial = serial;
    it->second.events->RewardReceived.Raise(info);
  });
}

void SimulatedAdNetwork::Tick() {
  const double now = Now();
  // Handlers are posted rather than run here, so none of them can add or clear units during the
  // loop. A unit that starts reloading in this pass is looked at again in the next Tick.
  for (auto& [unitId, unit] : units_) {
    if (now + Engine::Time::Epsilon < unit.dueAt) continue;
    if (unit.state == State::Loading) {
      EndLoad(unitId, unit);
    } else if (unit.state == State::Showing && settings.AutoFinish) {
      EndShow(unitId, unit, unit.ending);
    }
  }
}

}  // namespace Sdk
