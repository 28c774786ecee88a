#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Net/Http.h"
#include "Routines/Routine.h"
#include "Tween/Tween.h"

// Timers and routines for code that has no component of its own, and the connectivity probe.
// Everything runs on the main thread: delayed calls are tweens, routines run on a runner object
// kept across scene loads.
class SystemUtils {
 public:
  // Each probe address gets this long to answer.
  static constexpr int ProbeTimeoutSeconds = 2;
  // A body shorter than this (in characters) counts as a captive-free answer.
  static constexpr std::size_t ProbeShortBodyLength = 200;

  // Runs `action` once after `seconds` of game time; `progress` (if any) gets the tween's
  // whole-number value (0, then 1) on each step. Kill the returned tween to cancel; a killed
  // delayed call never runs its action.
  static Engine::Tween DelayCall(std::function<void()> action, float seconds,
                                 std::function<void(float)> progress = {});

  // Runs the action if there is one; whatever it throws is dropped.
  static void SafeInvoke(const std::function<void()>& action);

  // The host of routines started by static code: one object, kept across scene loads, made on
  // the first Run and made again if it was destroyed.
  class RoutineRunner : public Engine::Script<RoutineRunner> {
   public:
    static Engine::Ref<RoutineRunner> Instance;
    static Engine::Coroutine Run(Engine::Routine routine);
  };

  // Starts one probe on the runner; `callback` later gets true (online) or false, exactly once.
  static void CheckConnectivity(std::function<void(bool)> callback);

  // Tries each probe address in order with a GET of ProbeTimeoutSeconds. A connection or HTTP
  // error status moves on to the next one. An answer is judged online, in this order, when it
  // has no body, is a 204, has an empty body, holds the first or the second content marker
  // (ignoring ASCII case), or its text is shorter than ProbeShortBodyLength characters; any
  // other answer (or a failure while judging it) moves on. The callback gets the verdict after
  // the last request it needed.
  static Engine::Routine ConnectivityProbeRoutine(std::function<void(bool)> callback);

  // The probe's build settings, read on first use (content/settings.json "connectivity").
  struct ProbeSettings {
    std::vector<std::string> Addresses;
    std::string FirstMarker;
    std::string SecondMarker;
    std::string FallbackBody;  // judged in place of a body that is not text (not UTF-8)
  };
  static const std::vector<std::string>& ProbeAddresses();
  static const ProbeSettings& Probe();
  // Forgets the settings read, so the next use reads them again (tests that change them).
  static void ResetProbeSettings();

  // The judgement of one finished, non-error response (step 3 onwards of the probe).
  static bool JudgeProbeResponse(const Engine::HttpResponse& response, const ProbeSettings& settings);
};
