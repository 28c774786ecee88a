/*
 * Starts delayed calls and routines for code without a component, and finds out whether the
 * network answers. CheckConnectivity hands ConnectivityProbeRoutine to RoutineRunner::Run, which
 * creates its host object when needed. The routine sends one request at a time and passes each
 * answer without an error to JudgeProbeResponse, stopping at the first one judged online. The
 * probe settings are cached on first use and shared until ResetProbeSettings drops them.
 */
#include "Framework/Utils/SystemUtils.h"

#include <memory>
#include <optional>

#include "Core/GameObject.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/TimeUtils.h"
#include "Tween/Tweens.h"

Engine::Ref<SystemUtils::RoutineRunner> SystemUtils::RoutineRunner::Instance;

namespace {

std::optional<SystemUtils::ProbeSettings>& CachedProbe() {
  static std::optional<SystemUtils::ProbeSettings> probe;
  return probe;
}

// Folds only A to Z, so the bytes of multi-byte UTF-8 characters are compared exactly and no
// locale plays a part.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Ordinal search ignoring case; an empty marker matches nothing, so a blank setting cannot
// turn every answer into "online".
bool ContainsIgnoringCase(const std::string& text, const std::string& marker) {
  if (marker.empty() || marker.size() > text.size()) return false;
  for (std::size_t i = 0; i + marker.size() <= text.size(); ++i) {
    std::size_t j = 0;
    while (j < marker.size() && FoldAscii(text[i + j]) == FoldAscii(marker[j])) ++j;
    if (j == marker.size()) return true;
  }
  return false;
}

// Checks the shape of each sequence: the lead byte tells how many bytes follow, and each of those
// must have the bit form 10xxxxxx.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before the loop reads past it. The
    // lone byte C3 needs one more: 0 + 1 >= 1.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  // Counts the bytes that start a character and leaves out continuation bytes, so the two bytes C3
  // A9 count as one.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

Engine::Tween SystemUtils::DelayCall(std::function<void()> action, float seconds,
                                     std::function<void(float)> progress) {
  Engine::Tween tween = Engine::Tweens::Value(0.0f, 1.0f, seconds).SetSnapping(true);
  if (progress) tween.OnUpdate(std::move(progress));
  // The action hangs on completion alone, so killing the tween earlier drops it.
  if (action) tween.OnComplete(std::move(action));
  return tween;
}

void SystemUtils::SafeInvoke(const std::function<void()>& action) {
  if (!action) return;
  try {
    action();
  } catch (...) {
    // Dropped on purpose: the caller goes on as if the action had returned.
  }
}

Engine::Coroutine SystemUtils::RoutineRunner::Run(Engine::Routine routine) {
  // Checked on each call, because the host may have been destroyed since the last one.
  if (!Instance) {
    std::string name = BuildSettings::Get().RoutineRunnerName;
    if (name.empty()) name = "RoutineRunner";
    Engine::GameObject* host = Engine::GameObject::Create(name);
    Instance = host->AddComponent<RoutineRunner>();
    Engine::Object::DontDestroyOnLoad(host);
  }
  return Instance->StartCoroutine(std::move(routine));
}

void SystemUtils::CheckConnectivity(std::function<void(bool)> callback) {
  RoutineRunner::Run(ConnectivityProbeRoutine(std::move(callback)));
}

// The reference points into the cache and must not be held across ResetProbeSettings, which
// destroys the object behind it.
const SystemUtils::ProbeSettings& SystemUtils::Probe() {
  auto& cached = CachedProbe();
  if (!cached) {
    const auto& c = BuildSettings::Get().Connectivity;
    cached = ProbeSettings{c.Addresses, c.FirstMarker, c.SecondMarker, c.FallbackBody};
  }
  return *cached;
}

const std::vector<std::string>& SystemUtils::ProbeAddresses() { return Probe().Addresses; }

void SystemUtils::ResetProbeSettings() { CachedProbe().reset(); }

bool SystemUtils::JudgeProbeResponse(const Engine::HttpResponse& response, const ProbeSettings& settings) {
  if (!response.hasBody) return true;
  if (response.statusCode == 204) return true;
  if (response.body.empty()) return true;
  // The fallback text replaces the body for both marker searches and for the length test.
  const std::string& text = IsUtf8(response.body) ? response.body : settings.FallbackBody;
  if (ContainsIgnoringCase(text, settings.FirstMarker)) return true;
  if (ContainsIgnoringCase(text, settings.SecondMarker)) return true;
  // Measured in characters, not bytes: 150 two-byte letters take 300 bytes and still pass. 199
  // characters count as online, 200 do not.
  return CharacterCount(text) < ProbeShortBodyLength;
}

Engine::Routine SystemUtils::ConnectivityProbeRoutine(std::function<void(bool)> callback) {
  bool online = false;
  // A copy: settings reloaded while the probe runs do not change its course.
  const ProbeSettings settings = Probe();
  for (const std::string& address : settings.Addresses) {
    std::shared_ptr<Engine::HttpRequest> request;
    // Noted as the probe's send time; nothing reads it yet.
    [[maybe_unused]] const Engine::DateTime sentAt = TimeUtils::UtcNow();
    try {
      request = Engine::Http::Get(address, ProbeTimeoutSeconds);
      if (request) request->Send();
    } catch (...) {
      request.reset();  // counts as a connection error
    }
    // Covers both a null request from Get and one dropped after an exception, so the wait below
    // always has a request.
    if (!request) continue;
    co_await Engine::WaitForRequest(request);

    // The reference stays valid through this pass because `request` shares ownership of the object
    // it comes from.
    const Engine::HttpResponse& response = request->Response();
    if (response.kind == Engine::HttpResultKind::ConnectionError ||
        response.kind == Engine::HttpResultKind::ProtocolError) {
      continue;
    }
    bool judgedOnline = false;
    try {
      judgedOnline = JudgeProbeResponse(response, settings);
    } catch (...) {
      judgedOnline = false;
    }
    if (judgedOnline) {
      online = true;
      break;
    }
  }
  // The one place the callback is called. If no address passed, or the list is empty, it gets
  // false.
  if (callback) callback(online);
}
