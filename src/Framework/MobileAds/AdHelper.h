#pragma once
#include <functional>
#include <utility>

#include "AdNetwork/AdNetworkTypes.h"
#include "AdNetwork/MainThreadQueue.h"
#include "Core/Component.h"
#include "Core/Ref.h"
#include "Framework/Utils/EventSubscriptions.h"

// The adapter through which AdManager drives one ad-mediation network. Adapters are components
// on the AdManager's object; they attach their SDK handlers while enabled and talk back only
// through AdManager's adapter operations. A format the network does not offer answers false to
// its readiness test and its show does nothing.
//
// Every SDK handler is wrapped by Marshalled: it runs on the main thread (at once when the SDK
// calls from it, else at the start of the next frame) and never once the adapter is gone. The
// handlers are added to `subscriptions_` on enable and all come off on disable.
class AdHelper : public Engine::Component {
 public:
  virtual void Initialize() = 0;
  virtual bool ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded() = 0;
  virtual bool IsRewardedUnitReady(int unit) = 0;
  virtual void ShowRewardedUnit(int unit) = 0;
  virtual void ShowMrec(float x, float y) = 0;
  virtual void HideMrec() = 0;
  virtual bool IsAppOpenReady() = 0;
  virtual void ShowAppOpen() = 0;
  virtual void ShowFloatBanner() = 0;
  virtual void HideFloatBanner() = 0;
  virtual void ShowHalfInterstitial() = 0;
  // The player's ad consent, passed on to the network before it starts and on every change.
  virtual void SetConsent(Sdk::AdConsent consent) = 0;

  void RunInitialize() { Initialize(); }

  // Delay before the next load after `failures` failed loads in a row (1 for the first):
  // 2, 4, 8, 16, 32 s, then 64 s.
  static float RetryDelaySeconds(int failures);

 protected:
  AdHelper() = default;
  AdHelper(const AdHelper& other) : Engine::Component(other) {}

  // Adds the adapter's SDK handlers to `subscriptions_`; runs on enable unless they are on already.
  virtual void SubscribeCallbacks() = 0;

  void OnEnable() override {
    if (subscriptions_.Empty()) SubscribeCallbacks();
  }
  void OnDisable() override { subscriptions_.Clear(); }

  template <class Self, class... Args>
  std::function<void(Args...)> Marshalled(Self* self, void (Self::*handler)(Args...)) {
    Engine::Ref<Self> ref(self);
    return [ref, handler](Args... args) {
      Sdk::MainThreadQueue::RunOnMain([ref, handler, args...] {
        if (Self* live = ref.Get()) (live->*handler)(args...);
      });
    };
  }

  // Runs `action` after `seconds` of unscaled time, unless this adapter is gone by then.
  void DelayCall(std::function<void()> action, float seconds);
  // Counts one more failed load in `failures` and runs `request` after the matching delay.
  void RetryLater(int& failures, std::function<void()> request);

  EventSubscriptions subscriptions_;
};
