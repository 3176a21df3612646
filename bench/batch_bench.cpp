// The converter over a library: a thousand generated texts of 50 to 500 KB (RTF as the editor
// writes it, plain texts in UTF-8 and in Windows-1251), converted by `lectorel-convert page` and
// `book` as a whole process, on one job and on one job per core. The speed-up is taken in pairs,
// one job and then all of them in each iteration, so that a neighbour's load falls on both; the
// load average at the end of the case stands beside it. The folder is the temporary folder (or
// LECTOREL_BENCH_DIR); the argument 1 puts the library in /dev/shm instead, to tell the
// disk's share from the converter's. LECTOREL_BENCH_TOOL names another build of the converter
// to run in the same iterations, one job and all of them, for a before and after in one run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kTexts = 1000;

// A Cyrillic letter of Windows-1251, mostly lower case, as prose has them.
unsigned letter(std::mt19937& random) {
  const unsigned pick = random() % 100;
  if (pick < 2) return 0xB8;                  // ё
  if (pick < 5) return 0xC0 + random() % 32;  // a capital
  return 0xE0 + random() % 32;
}

// Words of prose, in Windows-1251, with a chapter heading now and then and paragraphs of a few
// hundred characters; the caller writes each in its format.
struct Prose {
  std::vector<std::string> paragraphs;  // Windows-1251 bytes
  std::vector<bool> headings;
};

Prose makeProse(std::size_t bytes, std::mt19937& random) {
  Prose prose;
  std::size_t written = 0;
  int chapter = 0;
  while (written < bytes) {
    std::string paragraph;
    const bool heading = random() % 40 == 0;
    if (heading) {
      paragraph = "\xc3\xeb\xe0\xe2\xe0 " + std::to_string(++chapter);  // "Глава N"
    } else {
      const std::size_t length = 200 + random() % 900;
      while (paragraph.size() < length) {
        const int word = 1 + static_cast<int>(random() % 10);
        for (int i = 0; i < word; ++i) paragraph += static_cast<char>(letter(random));
        paragraph += random() % 10 == 0 ? ", " : " ";
      }
      paragraph.back() = '.';
    }
    written += paragraph.size() + 2;
    prose.paragraphs.push_back(std::move(paragraph));
    prose.headings.push_back(heading);
  }
  return prose;
}

std::string asRtf(const Prose& prose) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
      "{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
      "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 ";
  for (std::size_t p = 0; p < prose.paragraphs.size(); ++p) {
    if (prose.headings[p]) rtf += "\\fs24 ";
    for (const char c : prose.paragraphs[p]) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        rtf += c;
      } else {
        rtf += "\\'";
        rtf += kHex[byte / 16];
        rtf += kHex[byte % 16];
      }
    }
    rtf += prose.headings[p] ? "\\fs18\\par\r\n" : "\\par\r\n";
  }
  return rtf + "}\r\n";
}

std::string utf8Of(std::string_view cp1251) {
  std::string utf8;
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    unsigned code = byte;
    if (byte == 0xB8)
      code = 0x451;
    else if (byte >= 0xC0)
      code = 0x410 + (byte - 0xC0);
    if (code < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

// Lines of about 70 characters, a blank line between paragraphs, as texts of the web libraries
// come.
std::string asWrappedText(const Prose& prose, bool utf8, std::string_view newline) {
  std::string text;
  for (const std::string& paragraph : prose.paragraphs) {
    std::size_t start = 0;
    while (start < paragraph.size()) {
      std::size_t end = std::min(paragraph.size(), start + 70);
      if (end < paragraph.size()) {
        const std::size_t space = paragraph.rfind(' ', end);
        if (space != std::string::npos && space > start) end = space;
      }
      const std::string_view line = std::string_view(paragraph).substr(start, end - start);
      text += utf8 ? utf8Of(line) : std::string(line);
      text += newline;
      start = end + (end < paragraph.size() && paragraph[end] == ' ' ? 1 : 0);
    }
    text += newline;
  }
  return text;
}

std::string placeOf(int place) {
  if (place == 1) return "/dev/shm";
  if (const char* dir = std::getenv("LECTOREL_BENCH_DIR")) return dir;
  return fs::temp_directory_path().string();
}

// The library of one place, made once a run and removed at its end.
class Library {
public:
  explicit Library(int place) : inMemory_(place == 1) {
    std::string pattern = placeOf(place) + "/lectorel-batch-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    fs::create_directories(folder_ + "/texts");
    std::mt19937 random(2026);
    for (int i = 0; i < kTexts; ++i) {
      // Sizes spread evenly on a log scale from 50 to 500 KB, in no order.
      const double share = std::uniform_real_distribution<double>(0, 1)(random);
      const auto bytes = static_cast<std::size_t>(50000 * std::pow(10.0, share));
      // The prose is shorter than its file by what each format spends on a letter.
      static constexpr double kBytesPerLetter[] = {4.0, 1.95, 1.0};
      const Prose prose = makeProse(static_cast<std::size_t>(bytes / kBytesPerLetter[i % 3]), random);
      std::string name = folder_ + "/texts/text" + std::to_string(i);
      std::string content;
      switch (i % 3) {
        case 0: name += ".rtf", content = asRtf(prose); break;
        case 1: name += ".txt", content = asWrappedText(prose, true, "\n"); break;
        default: name += ".txt", content = asWrappedText(prose, false, "\r\n"); break;
      }
      std::ofstream(name, std::ios::binary) << content;
      bytes_ += content.size();
      inputs_.push_back(std::move(name));
    }
  }
  ~Library() { fs::remove_all(folder_); }

  const std::vector<std::string>& inputs() const { return inputs_; }
  std::size_t bytes() const { return bytes_; }

  // The outputs of each run go to a folder of their own, all removed only at the end on a disk:
  // ext4 without a journal skips the inodes freed in the last minute when it allocates one, so
  // that removing a run's outputs would slow the next run's every new file. In memory they go.
  std::string newOutputFolder() {
    if (inMemory_ && runs_ > 0) fs::remove_all(folder_ + "/out" + std::to_string(runs_ - 1));
    const std::string folder = folder_ + "/out" + std::to_string(runs_++);
    fs::create_directories(folder);
    return folder;
  }

private:
  bool inMemory_;
  std::string folder_;
  std::vector<std::string> inputs_;
  std::size_t bytes_ = 0;
  int runs_ = 0;
};

Library& library(int place) {
  static std::map<int, std::unique_ptr<Library>> made;
  auto& one = made[place];
  if (!one) one = std::make_unique<Library>(place);
  return *one;
}

struct RunTime {
  double wall = 0;  // seconds
  double cpu = 0;   // user and system seconds of the process
};

// One whole run of the converter, its standard output and error thrown away, into a fresh
// output folder.
RunTime convert(const std::string& tool, const std::vector<std::string>& command, Library& lib,
                unsigned jobs) {
  const std::string outputs = lib.newOutputFolder();
  std::vector<std::string> args = {tool};
  args.insert(args.end(), command.begin(), command.end());
  args.insert(args.end(), {"-d", outputs, "-j", std::to_string(jobs)});
  args.insert(args.end(), lib.inputs().begin(), lib.inputs().end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {std::chrono::duration<double>(end - start).count(),
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double loadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// One job and then one per core in each iteration; the time is the run on every core.
void speedUp(benchmark::State& state, const std::vector<std::string>& command) {
  if (state.range(0) == 1 && !fs::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  Library& lib = library(static_cast<int>(state.range(0)));
  const char* other = std::getenv("LECTOREL_BENCH_TOOL");
  const bool paired = other != nullptr && *other != 0;
  double alone = 0, together = 0, cpuAlone = 0, cpuTogether = 0, otherAlone = 0, otherTogether = 0;
  for (auto _ : state) {
    const RunTime one = convert(LECTOREL_CONVERT_TOOL, command, lib, 1);
    const RunTime all = convert(LECTOREL_CONVERT_TOOL, command, lib, cores());
    state.SetIterationTime(all.wall);
    alone += one.wall, together += all.wall, cpuAlone += one.cpu, cpuTogether += all.cpu;
    if (paired) {
      otherAlone += convert(other, command, lib, 1).wall;
      otherTogether += convert(other, command, lib, cores()).wall;
    }
  }
  const auto n = static_cast<double>(state.iterations());
  if (paired) {
    state.counters["other_one_job_s"] = otherAlone / n;
    state.counters["other_all_jobs_s"] = otherTogether / n;
    state.counters["other_speed_up"] = otherAlone / otherTogether;
  }
  state.counters["jobs"] = cores();
  state.counters["one_job_s"] = alone / n;
  state.counters["speed_up"] = alone / together;
  state.counters["goal"] = 0.7 * cores();
  state.counters["cpu_s_one_job"] = cpuAlone / n;
  state.counters["cpu_s_all_jobs"] = cpuTogether / n;
  state.counters["library_mb"] = static_cast<double>(lib.bytes()) / 1e6;
  state.counters["load"] = loadAverage();
}

void BM_LibraryPages(benchmark::State& state) { speedUp(state, {"page"}); }
void BM_LibraryEpubs(benchmark::State& state) { speedUp(state, {"book", "--epub"}); }

// The argument is the library's place: 0 the temporary folder, 1 /dev/shm.
BENCHMARK(BM_LibraryPages)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryEpubs)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
