#pragma once
#include <cstdint>
#include <string>

#include "Core/Script.h"
#include "Runtime/DateTime.h"
#include "Runtime/Event.h"
#include "Routines/Routine.h"

namespace Framework {

// One counted play session.
struct SessionInfo {
  SessionInfo(std::int32_t sessionCount, std::int32_t sessionOfDay, Engine::TimeSpan sinceLastAccess,
              Engine::TimeSpan sinceFirstOpen)
      : SessionCount(sessionCount),
        SessionOfDay(sessionOfDay),
        SinceLastAccess(sinceLastAccess),
        SinceFirstOpen(sinceFirstOpen) {}

  std::int32_t SessionCount;        // CurrentSessionCount after this session was counted
  std::int32_t SessionOfDay;        // sessions counted on the current UTC day, this one included
  Engine::TimeSpan SinceLastAccess;  // now - LastAccessedDate
  Engine::TimeSpan SinceFirstOpen;   // now - FirstOpenDate
};

// Counts play sessions and raises the start-of-life events of the record: one frame after it
// starts it announces a first launch, or starts attribution; then checks the data version,
// counts the session overall and per UTC day and announces it. It stamps the record at pause
// and quit, and a resume after a pause of at least the resume timeout counts a new session.
//
// A plain scene component, not a singleton: every instance that comes up counts a session, so
// one should live, kept across scene loads, for the whole run of the app. Its events are
// static; listeners subscribe to the class.
class SessionManager : public Engine::Script<SessionManager> {
 public:
  using SessionStartedEvent = Engine::Event<const SessionInfo&>;
  using FirstLaunchEvent = Engine::Event<>;
  using DataVersionMismatchEvent = Engine::Event<std::int32_t>;
  using Token = std::uint64_t;

  static Token SubscribeSessionStarted(SessionStartedEvent::Handler handler);
  static void UnsubscribeSessionStarted(Token token);
  static Token SubscribeFirstLaunch(FirstLaunchEvent::Handler handler);
  static void UnsubscribeFirstLaunch(Token token);
  static Token SubscribeDataVersionMismatch(DataVersionMismatchEvent::Handler handler);
  static void UnsubscribeDataVersionMismatch(Token token);

  // The key of the CurrentSessionOfDay entry of the UTC day of `now`.
  static std::string DayKey(const Engine::DateTime& now);

  Engine::Routine StartSession();

  bool IgnoresResume() const { return ignoreResume; }

  // The shortest pause after which a resume counts as a new session.
  Engine::TimeSpan resumeTimeout = Engine::TimeSpan::FromSeconds(120);

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool ignoreResume = true;

  static inline SessionStartedEvent sessionStarted_;
  static inline FirstLaunchEvent firstLaunch_;
  static inline DataVersionMismatchEvent dataVersionMismatch_;
};

}  // namespace Framework
