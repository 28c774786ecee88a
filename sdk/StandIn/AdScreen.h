#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "AdNetwork/AdNetworkTypes.h"
#include "AdNetwork/SimulatedAdNetwork.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Image.h"
#include "UI/Text.h"

// The full-screen stand-in of a shown ad: "Ad", what kind of ad it is and from which network, a
// countdown of CountdownSeconds (unscaled time, so a paused game does not stop it) and a close
// button that works at any time. Closing once the countdown has run out ends the ad as watched
// to the end, before that as closed early; the screen then removes itself. Interstitials and
// app-open ads use the same screen: only a rewarded video pays for watching to the end.
// Open builds it on its own canvas above the game's; Dismiss removes it without an outcome
// (the ad ended some other way). Main thread only.
namespace Sdk {

class AdScreen : public Engine::Script<AdScreen> {
 public:
  static constexpr float CountdownSeconds = 5.0f;
  using ClosedHandler = std::function<void(ShowOutcome)>;

  static AdScreen* Open(Engine::GameObject* parent, const std::string& networkName,
                        const SimulatedAdNetwork::ScreenAd& ad, ClosedHandler onClosed);
  // The label of an ad's kind as the screen shows it ("Rewarded video", "Interstitial"...).
  static std::string KindLabel(const SimulatedAdNetwork::ScreenAd& ad);

  const std::string& networkName() const { return networkName_; }
  const std::string& unitId() const { return unitId_; }
  std::uint64_t serial() const { return serial_; }
  float remainingSeconds() const;
  bool countdownDone() const;
  // The close button's rect transform, for placing taps in tests.
  Engine::RectTransform* closeButton() const { return closeButton_.Get(); }

  // As the close button: reports the outcome once and removes the screen.
  void Close();
  void Dismiss();

 protected:
  void Update() override;

 private:
  void Refresh();

  std::string networkName_;
  std::string unitId_;
  std::uint64_t serial_ = 0;
  bool rewarded_ = false;
  double elapsed_ = 0.0;  // summed in double, so many frames add up to the countdown exactly
  bool closed_ = false;
  int shownSeconds_ = -1;
  ClosedHandler onClosed_;
  Engine::Ref<Engine::Text> countdown_;
  Engine::Ref<Engine::Text> status_;
  Engine::Ref<Engine::Image> progress_;
  Engine::Ref<Engine::RectTransform> closeButton_;
};

}  // namespace Sdk
