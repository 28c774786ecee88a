#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AdNetwork/AdNetworkTypes.h"

// The behaviour an ad network shows on a device, shared by the local stand-ins of both
// networks: ad units load after a delay on the engine's unscaled clock (or fail), a loaded
// banner shows and hides, a loaded full-screen ad is shown once and then must be loaded again.
// Every callback is posted to the main-thread queue, so it arrives on the main thread, at the
// start of a frame after the one that caused it.
//
// Scripts decide outcomes: the next loads and shows of a unit are queued with ScriptLoad and
// ScriptShow; unscripted loads succeed after Settings::LoadDelaySeconds and unscripted shows
// are watched to the end. A shown full-screen ad ends on its own after its play time while
// AutoFinish is set; with it off, whoever shows the ad on screen (a view, a test) ends it with
// Finish, as the player's countdown or close button would. Main thread, except the report
// calls marked as safe from any thread.
namespace Sdk {

class SimulatedAdNetwork {
 public:
  enum class UnitKind { Banner, FullScreen, Rewarded };

  struct Settings {
    float LoadDelaySeconds = 1.5f;
    float FullScreenSeconds = 5.0f;
    float RewardedSeconds = 15.0f;
    float AutoLoadRetrySeconds = 8.0f;
    bool AutoFinish = true;
    double Revenue = 0.002;
    std::string Currency = "USD";
  };
  Settings settings;

  explicit SimulatedAdNetwork(std::string networkName);
  virtual ~SimulatedAdNetwork() = default;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // What a player would see of a unit now: a full-screen ad showing, or a banner put on screen
  // with an ad loaded in it. Format is the unit's format text ("REWARDED", "BANNER"...).
  struct ScreenAd {
    std::string UnitId;
    UnitKind Kind = UnitKind::FullScreen;
    std::string Format;
    std::uint64_t Serial = 0;
  };

  const std::string& NetworkName() const { return networkName_; }
  bool IsInitialized() const { return initialized_; }
  AdConsent Consent() const { return consent_; }

  // --- scripts
  void ScriptLoad(const std::string& unitId, LoadOutcome outcome);
  void ScriptShow(const std::string& unitId, ShowOutcome outcome);
  void SetRevenue(const std::string& unitId, double revenue);
  // Ends the full-screen ad showing on the unit as the player did; false when none shows.
  bool Finish(const std::string& unitId, ShowOutcome outcome);
  // The serial of the ad showing on the unit; 0 when none.
  std::uint64_t ShowingSerial(const std::string& unitId) const;
  // A reward report for the ad of that serial, as a network sends it (also twice, or late).
  // Safe from any thread.
  void ReportReward(const std::string& unitId, std::uint64_t serial);
  bool IsOnScreen(const std::string& unitId) const;
  // The ads on screen now, in unit id order; an on-screen stand-in view draws them.
  std::vector<ScreenAd> AdsOnScreen() const;
  // Moves whenever what AdsOnScreen returns may have changed (a load, show, hide or end), so a
  // viewer rebuilds its picture only then; it never returns to an earlier value.
  std::uint64_t ScreenRevision() const { return screenRevision_; }

  // --- recorder: the calls the adapter made, as "Name arguments" texts, in order.
  const std::vector<std::string>& Calls() const { return calls_; }
  int CountCalls(const std::string& prefix) const;
  void ClearCalls() { calls_.clear(); }

  // Back to a network that was never initialised, with nothing loaded, scripted or recorded.
  void Reset();

 protected:
  void Record(const std::string& call) { calls_.push_back(call); }
  void MarkInitialized(std::function<void()> announce);
  void SetConsentState(AdConsent consent) { consent_ = consent; }

  void Load(const std::string& unitId, AdEvents& events, UnitKind kind, const std::string& format);
  bool IsReady(const std::string& unitId) const;
  // Full screen: shows the loaded ad (or reports a display failure). Banner: puts it on screen.
  void Show(const std::string& unitId);
  void Hide(const std::string& unitId);
  // Keeps the unit loaded by itself: loads now, again after every show, and after a failure.
  void KeepLoaded(const std::string& unitId, AdEvents& events, UnitKind kind, const std::string& format);

  // Drops every client's handlers (Reset).
  virtual void ClearClients() = 0;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    AdEvents* events = nullptr;
    UnitKind kind = UnitKind::FullScreen;
    std::string format;
    State state = State::Idle;
    double dueAt = 0.0;
    LoadOutcome loading;
    ShowOutcome ending = ShowOutcome::WatchedToEnd;
    std::uint64_t serial = 0;
    bool onScreen = false;
    bool impressionSent = false;
    bool keepLoaded = false;
  };

  static double Now();
  void Tick();
  AdInfo InfoOf(const std::string& unitId, const Unit& unit) const;
  void StartLoad(const std::string& unitId, Unit& unit);
  void EndLoad(const std::string& unitId, Unit& unit);
  void EndShow(const std::string& unitId, Unit& unit, ShowOutcome outcome);
  void SendImpression(const std::string& unitId, Unit& unit);
  void SetState(Unit& unit, State state);

  std::string networkName_;
  bool initialized_ = false;
  AdConsent consent_ = AdConsent::Unknown;
  std::map<std::string, Unit> units_;
  std::map<std::string, std::deque<LoadOutcome>> scriptedLoads_;
  std::map<std::string, std::deque<ShowOutcome>> scriptedShows_;
  std::map<std::string, double> revenues_;
  std::vector<std::string> calls_;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t screenRevision_ = 0;
};

}  // namespace Sdk
