// Run offscreen: QT_QPA_PLATFORM=offscreen startup_bench
//
// From start to the first frame of a shown window with the default document beside the
// program: the real program against the least Qt program that shows such a window, started in
// turn in one run so that both see the same machine. Each figure is a whole child process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A default document of a few pages of Russian text, written beside both programs.
void writeDefaultDocument(const fs::path& folder) {
  std::ofstream out(folder / "lectorel.txt", std::ios::binary);
  for (int line = 0; line < 200; ++line)
    out << "Съешь же ещё этих мягких французских булок, да выпей чаю. Строка " << line << "\r\n";
}

// Starts `program` and waits for it; its wall time in milliseconds, or a negative number when it
// could not be started or did not end well.
double runMs(const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartUp(benchmark::State& s, const fs::path& folder) {
  const std::string lectorel = (folder / "startup_probe").string();
  const std::string bare = (folder / "bare_window").string();
  std::vector<double> lectorelMs, bareMs, ratios;
  // One start of each first, so that both find the libraries in the page cache.
  runMs(bare);
  runMs(lectorel);
  for (auto _ : s) {
    const double b = runMs(bare);
    const double l = runMs(lectorel);
    if (b <= 0 || l <= 0) {
      s.SkipWithError("a program did not start and end cleanly");
      return;
    }
    s.SetIterationTime(l / 1000);
    bareMs.push_back(b);
    lectorelMs.push_back(l);
    ratios.push_back(l / b);
  }
  s.counters["lectorel_ms"] = median(lectorelMs);
  s.counters["bare_ms"] = median(bareMs);
  s.counters["ratio"] = median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
  writeDefaultDocument(folder);
  // The single-instance lock of the started copies, away from a Lectorel the user runs.
  const fs::path lock = fs::temp_directory_path() / ("lectorel-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(lock);
  fs::permissions(lock, fs::perms::owner_all, fs::perm_options::replace);
  setenv("LECTOREL_BENCH_LOCK_FOLDER", lock.c_str(), 1);
  // Settings of their own: the user's (a zoom, a window size) would change what the first frame
  // draws, and with it what the start costs.
  fs::create_directories(lock / "settings");
  setenv("XDG_CONFIG_HOME", (lock / "settings").c_str(), 1);
  benchmark::RegisterBenchmark("BM_StartUp", [folder](benchmark::State& s) { BM_StartUp(s, folder); })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(lock, ignored);
  return 0;
}
