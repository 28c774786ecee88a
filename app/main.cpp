// The game's entry point. For now the game runs headless: it boots the engine with the start
// scene, brings the player record up from the user's preference store, steps a few frames and
// prints a short summary.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Framework/IAP/StandInStoreCatalogue.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Storage/PreferenceStore.h"

namespace {

constexpr const char* kGameFolder = "clawrun";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr int kDefaultFrames = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Options {
  int frames = kDefaultFrames;
  std::optional<std::uint64_t> seed;
  std::string dataDir;  // empty: the user's data folder
  bool verbose = false;
  bool help = false;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      // The only mode for now; accepted so scripts can already say it.
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v || !ParseNumber(*v, options.frames) || options.frames < 1) {
        std::cerr << "clawrun: --frames needs a whole number of at least 1\n";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      auto v = value();
      if (!v || !ParseNumber(*v, seed)) {
        std::cerr << "clawrun: --seed needs a whole non-negative number\n";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) {
        std::cerr << "clawrun: --data-dir needs a folder\n";
        return std::nullopt;
      }
      options.dataDir = std::string(*v);
    } else {
      std::cerr << "clawrun: unknown argument '" << arg << "' (try --help)\n";
      return std::nullopt;
    }
  }
  return options;
}

void PrintHelp() {
  std::cout << "usage: clawrun [--headless] [--frames N] [--seed N] [--data-dir DIR] [--verbose]\n"
               "  --frames N     frames to step before exiting (default 10)\n"
               "  --seed N       seed of the game's random generator\n"
               "  --data-dir DIR folder of the save (default $XDG_DATA_HOME/clawrun or ~/.local/share/clawrun)\n"
               "  --verbose      print the game's log to standard error\n";
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  if (options->help) {
    PrintHelp();
    return 0;
  }
  if (options->verbose) {
    DebugUtils::SetSink([](DebugUtils::Level level, const std::string& message) {
      std::cerr << "[" << DebugUtils::LevelName(level) << "] " << message << "\n";
    });
  }
  if (options->seed) RandomUtils::Seed(*options->seed);

  const std::string folder = options->dataDir.empty() ? Engine::UserDataFolder(kGameFolder) : options->dataDir;
  const std::string storePath = (std::filesystem::path(folder) / kStoreFile).string();
  try {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(storePath));
  } catch (const std::exception& e) {
    std::cerr << "clawrun: cannot open the save at " << storePath << ": " << e.what() << "\n";
    return 1;
  }

  // The local billing stand-in sells the build's products.
  StandInStoreCatalogue::Fill();
  GameScenes::RegisterAll();
  Engine::SceneManager::LoadSceneAsync(SceneNames::Start);
  Engine::Application::StepFrames(options->frames, kFrameSeconds);

  GameDataProxy& record = PlayerManager::PlayerData();
  std::cout << "clawrun: ran " << options->frames << " frames headless in scene '"
            << Engine::SceneManager::GetActiveScene().name() << "'\n"
            << "  player '" << record.Nickname().value_or("") << "', level " << record.Level() << ", gold "
            << record.Gold() << ", diamonds " << record.Diamond() << "\n"
            << "  chapter " << record.CurrentChapter() << ", hero " << record.SelectedHeroId() << ", session "
            << record.CurrentSessionCount() << ", saves " << record.SaveCount() << "\n"
            << "  save at " << storePath << "\n";

  Engine::Application::Quit();
  Engine::PlayerPrefs::Flush();
  Engine::Application::Shutdown();
  return 0;
}
