// What starting the game costs against a floor built in the same run. The floor reads,
// deciphers and parses the 44 packed configuration tables once each, in this process: the
// least a start must do with its content. The start is the game itself, run headless for one
// frame on a save folder of its own (a first launch that sets a new player up, or a returning
// player's launch on the save a first run left), and timed two ways: from the start of its main
// to the end of its first frame (the game's own --verbose line), and the whole process, from
// spawn to exit (dynamic loading, start, one frame, quit and the final save).
//
// Counters: floor_ms; main_to_first_frame_ms and start_over_floor (that over the floor);
// process_ms and process_over_floor; child_user_ms and child_sys_ms (the game's CPU time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Entities/EntityTables.h"
#include "Framework/Excel/EntityUtils.h"
#include "Framework/Utils/DebugUtils.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double& FloorMs() {
  static double ms = 0;
  return ms;
}

template <class TTable>
void ParseTable() {
  auto table = TTable::Parse(EntityUtils::LoadPlainText(TTable::Name));
  benchmark::DoNotOptimize(table);
}

void BM_TableFloor(benchmark::State& state) {
  DebugUtils::SetSink(nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
#define PARSE_TABLE(Table) ParseTable<Table##Entities>();
    ENTITY_TABLE_LIST(PARSE_TABLE)
#undef PARSE_TABLE
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  FloorMs() = ms / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = FloorMs();
}
BENCHMARK(BM_TableFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

fs::path FreshDir() {
  static std::atomic<int> counter{0};
  auto dir = fs::temp_directory_path() /
             ("clawrun-start-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct GameRun {
  bool ok = false;
  double processMs = 0;
  double firstFrameMs = 0;  // from the game's own line; 0 when it printed none
  double userMs = 0;
  double sysMs = 0;
  std::string error;
};

// Runs the game headless for one frame on `saveDir`, its standard error read back.
GameRun RunGame(const fs::path& saveDir) {
  GameRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    run.error = "no pipe";
    return run;
  }
  const std::string save = saveDir.string();
  std::vector<std::string> args = {CLAWRUN_APP_PATH, "--headless", "--frames", "1", "--verbose", "--data-dir", save};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string err;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) err.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  if (spawned != 0) {
    run.error = "cannot start the game";
    return run;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.processMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.userMs = static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) * 1e-3;
  run.sysMs = static_cast<double>(usage.ru_stime.tv_sec) * 1e3 + static_cast<double>(usage.ru_stime.tv_usec) * 1e-3;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.error = "the game failed: " + err;
    return run;
  }
  const std::string marker = "first frame ";
  const std::size_t at = err.find(marker);
  if (at == std::string::npos) {
    run.error = "the game printed no first-frame line";
    return run;
  }
  run.firstFrameMs = std::strtod(err.c_str() + at + marker.size(), nullptr);
  run.ok = true;
  return run;
}

// Argument 0: a first launch on an empty save folder; 1: a returning player's launch.
void BM_GameStart(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  double firstFrame = 0, process = 0, user = 0, sys = 0;
  for (auto _ : state) {
    const fs::path dir = FreshDir();
    if (returning) {
      state.PauseTiming();
      const GameRun first = RunGame(dir);
      state.ResumeTiming();
      if (!first.ok) {
        state.SkipWithError(first.error.c_str());
        break;
      }
    }
    const GameRun run = RunGame(dir);
    fs::remove_all(dir);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    state.SetIterationTime(run.processMs / 1e3);
    firstFrame += run.firstFrameMs;
    process += run.processMs;
    user += run.userMs;
    sys += run.sysMs;
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["main_to_first_frame_ms"] = firstFrame / n;
  state.counters["process_ms"] = process / n;
  state.counters["child_user_ms"] = user / n;
  state.counters["child_sys_ms"] = sys / n;
  if (FloorMs() > 0) {
    state.counters["start_over_floor"] = firstFrame / n / FloorMs();
    state.counters["process_over_floor"] = process / n / FloorMs();
  }
}
BENCHMARK(BM_GameStart)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
