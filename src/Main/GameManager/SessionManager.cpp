/*
 * Decides when a play session begins, counts it and announces it. StartSession() runs at start-up
 * and again after a long enough pause: it first settles a new player or an old data version
 * through events, then updates the counters, raises the session event and flushes. The pause and
 * quit notices stamp the times from which the next session is judged. Handlers must be subscribed
 * before the first frame has passed, or they miss the start-up events.
 */
#include "Main/GameManager/SessionManager.h"

#include <utility>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/LifecycleSettings.h"
#include "Main/GameManager/PlayerManager.h"

namespace Framework {

namespace {

constexpr std::int32_t CurrentDataVersion = PlayerManager::CurrentDataVersion;

// Asked afresh at every use: a first-launch or migration handler may replace the record.
GameDataProxy& Record() { return ProfileManager::Instance()->GetGameData(); }

// Replaces one occurrence; a text without the placeholder stays as it is.
void ReplaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
  auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

SessionManager::Token SessionManager::SubscribeSessionStarted(SessionStartedEvent::Handler handler) {
  return sessionStarted_.Add(std::move(handler));
}
void SessionManager::UnsubscribeSessionStarted(Token token) { sessionStarted_.Remove(token); }
SessionManager::Token SessionManager::SubscribeFirstLaunch(FirstLaunchEvent::Handler handler) {
  return firstLaunch_.Add(std::move(handler));
}
void SessionManager::UnsubscribeFirstLaunch(Token token) { firstLaunch_.Remove(token); }
SessionManager::Token SessionManager::SubscribeDataVersionMismatch(DataVersionMismatchEvent::Handler handler) {
  return dataVersionMismatch_.Add(std::move(handler));
}
void SessionManager::UnsubscribeDataVersionMismatch(Token token) { dataVersionMismatch_.Remove(token); }

// StartSession() passes UTC time, so the count of the day restarts at midnight UTC, not local
// midnight.
std::string SessionManager::DayKey(const Engine::DateTime& now) {
  std::string key = LifecycleSettings::SessionDayKeyFormat();
  ReplaceFirst(key, "{0}", std::to_string(now.Year()));
  ReplaceFirst(key, "{1}", std::to_string(now.DayOfYear()));
  return key;
}

void SessionManager::Start() { StartCoroutine(StartSession()); }

Engine::Routine SessionManager::StartSession() {
  // Gives components that subscribe when enabled, as PlayerManager does, time to do so before the
  // events are raised.
  co_await Engine::NextFrame{};

  if (!Record().IsInit()) {
    // The handler sets up the new player and persists it; the stamps follow it.
    firstLaunch_.Raise();
    GameDataProxy& data = Record();
    data.SetFirstOpenDate(TimeUtils::UtcNow());
    data.SetDataVersion(CurrentDataVersion);
    // Set here as well, so the next session is not taken for a first launch even if no handler was
    // subscribed.
    data.SetIsInit(true);
  } else if (!AppsFlyerManager::IsInit) {
    AppsFlyerManager::Init();
  }

  // Raised once, however old the version is: PlayerManager::MigrateData() takes 1 to 2 to 3 by
  // itself. A new player was just stamped and skips this.
  if (Record().DataVersion() != CurrentDataVersion) dataVersionMismatch_.Raise(Record().DataVersion());

  GameDataProxy& data = Record();
  const Engine::DateTime now = TimeUtils::UtcNow();
  const std::int32_t sessionCount = data.CurrentSessionCount() + 1;
  data.SetCurrentSessionCount(sessionCount);
  // The default date means that no pause is on record.
  data.SetLastPauseTime(Engine::DateTime());

  const std::string dayKey = DayKey(now);
  std::int32_t sessionOfDay = 1;
  // No entry for the day gives 1; a stored 2 gives 3.
  if (const std::int32_t* stored = data.CurrentSessionOfDay().Find(dayKey)) sessionOfDay = *stored + 1;
  data.CurrentSessionOfDay().Set(dayKey, sessionOfDay);

  // LastAccessedDate still holds the last pause or quit here, so the difference is the time spent
  // away.
  const SessionInfo info(sessionCount, sessionOfDay, now - data.LastAccessedDate(), now - data.FirstOpenDate());
  sessionStarted_.Raise(info);
  // Comes after the event, so what the handlers wrote is flushed too.
  DataUtils::Flush();
}

void SessionManager::OnApplicationPause(bool paused) {
  if (paused) {
    ignoreResume = false;
    GameDataProxy& data = Record();
    const Engine::DateTime now = TimeUtils::UtcNow();
    data.SetLastPauseTime(now);
    data.SetLastAccessedDate(now);
    DataUtils::Flush();
    return;
  }
  // No pause seen since this component came up: the notice is not ours to count.
  if (ignoreResume) return;
  const Engine::DateTime lastPause = Record().LastPauseTime();
  // A shorter pause continues the running session and leaves its counters alone.
  if (lastPause == Engine::DateTime() || TimeUtils::UtcNow() - lastPause >= resumeTimeout) {
    StartCoroutine(StartSession());
  }
  DataUtils::Flush();
}

void SessionManager::OnApplicationQuit() {
  Record().SetLastAccessedDate(TimeUtils::UtcNow());
  DataUtils::Flush();
}

}  // namespace Framework
