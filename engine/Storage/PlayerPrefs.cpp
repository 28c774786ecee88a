/*
 * Holds the process's one preference store, with its failure handler and last save problem, behind
 * a single mutex. Store hands out a reference and releases the mutex, so reads, writes and the
 * flush itself run outside it; that reference is good only until the next Install, which destroys
 * the previous store. The default kind lookup and the data folder path live here as well.
 */
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "Storage/PreferenceStore.h"

namespace Engine {

namespace {

struct InstalledStore {
  std::mutex mutex;
  std::unique_ptr<PreferenceStore> store;
  PlayerPrefs::FlushFailureHandler onFailure;
  std::optional<std::string> problem;
};

// Built on first use, so code running during static initialization can already reach it.
InstalledStore& Installed() {
  static InstalledStore installed;
  return installed;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::optional<EntryKind> PreferenceStore::KindOf(const std::string& key) const {
  if (!HasKey(key)) return std::nullopt;
  // An int entry of 7 answers 7 to both defaults; a text entry answers 0 and 1 and falls through
  // to the next test.
  if (GetInt(key, 0) == GetInt(key, 1)) return EntryKind::Int;
  // By bits: a stored NaN is still a float.
  if (std::bit_cast<std::uint32_t>(GetFloat(key, 0.0f)) == std::bit_cast<std::uint32_t>(GetFloat(key, 1.0f)))
    return EntryKind::Float;
  if (GetString(key, {}) == GetString(key, "-")) return EntryKind::Text;
  return EntryKind::Unreadable;
}

void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.store = std::move(store);
  installed.problem.reset();
}

PreferenceStore& PlayerPrefs::Store() {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  // Created under the lock, so two threads asking first share one store.
  if (!installed.store) installed.store = MakeMemoryPreferenceStore();
  return *installed.store;
}

void PlayerPrefs::SetFlushFailureHandler(FlushFailureHandler handler) {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.onFailure = std::move(handler);
}

std::optional<std::string> PlayerPrefs::SaveProblem() {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  return installed.problem;
}

bool PlayerPrefs::Flush() {
  PreferenceStore& store = Store();
  const bool ok = store.Flush();
  // Copied under the lock but called after its release: the handler may call SaveProblem or Flush,
  // which would deadlock on the held mutex.
  FlushFailureHandler tell;
  std::string reason;
  {
    InstalledStore& installed = Installed();
    std::lock_guard lock(installed.mutex);
    if (ok) {
      installed.problem.reset();
      return true;
    }
    reason = store.FlushError();
    // A store that keeps PreferenceStore's default FlushError gives no reason of its own.
    if (reason.empty()) reason = "the store refused the write";
    // Told once per run of failures: a game that flushes every few seconds must not repeat it.
    if (!installed.problem) tell = installed.onFailure;
    installed.problem = reason;
  }
  if (tell) tell(reason);
  return false;
}

// With XDG_DATA_HOME "/data/" and folder "Game" the result is "/data/Game"; with neither variable
// set it starts at "./.local/share".
std::string UserDataFolder(const std::string& gameFolder) {
  // XDG base directories must be absolute; a relative value is ignored.
  std::string base = Environment("XDG_DATA_HOME");
  if (base.empty() || base.front() != '/') {
    std::string home = Environment("HOME");
    base = (home.empty() ? std::string(".") : home) + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return gameFolder.empty() ? base : base + "/" + gameFolder;
}

}  // namespace Engine
