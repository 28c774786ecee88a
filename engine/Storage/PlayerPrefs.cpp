#include <cstdlib>
#include <mutex>

#include "Storage/PreferenceStore.h"

namespace Engine {

namespace {

struct InstalledStore {
  std::mutex mutex;
  std::unique_ptr<PreferenceStore> store;
};

InstalledStore& Installed() {
  static InstalledStore installed;
  return installed;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  installed.store = std::move(store);
}

PreferenceStore& PlayerPrefs::Store() {
  InstalledStore& installed = Installed();
  std::lock_guard lock(installed.mutex);
  if (!installed.store) installed.store = MakeMemoryPreferenceStore();
  return *installed.store;
}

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
