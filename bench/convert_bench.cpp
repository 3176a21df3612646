// Export and import of a generated document, mostly Cyrillic, in the shape
// the editor writes, next to the floor: one pass that maps every byte through
// a table into a new buffer. The converters should stay within a small
// multiple of the floor, with the time per byte flat across sizes. The page is
// written from the document (writePage), as Save and the preview write it; the
// export of an RTF file reads it first.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bookfile.h"
#include "converttool.h"
#include "fileio.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "rtfreader.h"

namespace {

constexpr int kEditorLimit = 510000;  // characters the editor holds at most

void appendLetter(std::string& rtf, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  rtf += "\\'";
  rtf += kHex[code / 16];
  rtf += kHex[code % 16];
}

// Words of Cyrillic letters, some bold, underlined or resized, lines of about
// 70 characters ended by "\par", as the editor writes them.
std::string makeDocument(int characters) {
  std::mt19937 random(2024);
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
      "{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
      "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 ";
  int written = 0;
  int line = 0;
  while (written < characters) {
    const unsigned style = random() % 16;
    if (style == 0) rtf += "\\b ";
    if (style == 1) rtf += "\\ul ";
    if (style == 2) rtf += "\\fs24 ";
    const int length = 2 + static_cast<int>(random() % 9);
    for (int i = 0; i < length; ++i) {
      const unsigned pick = random() % 100;
      if (pick < 3) {
        appendLetter(rtf, 0xB8);  // ё
      } else {
        appendLetter(rtf, 0xC0 + random() % 64);
      }
    }
    written += length;
    if (style == 0) rtf += "\\b0";
    if (style == 1) rtf += "\\ulnone";
    if (style == 2) rtf += "\\fs18";
    if (random() % 12 == 0) {
      rtf += ',';
      ++written;
    }
    line += length + 1;
    if (line > 70) {
      rtf += "\\par\r\n";
      line = 0;
    } else {
      rtf += ' ';
    }
    ++written;
  }
  rtf += "\\par\r\n}\r\n";
  return rtf;
}

const std::string& document(int characters) {
  static std::map<int, std::string> cache;
  auto it = cache.find(characters);
  if (it == cache.end()) it = cache.emplace(characters, makeDocument(characters)).first;
  return it->second;
}

const std::string& page(int characters) {
  static std::map<int, std::string> cache;
  auto it = cache.find(characters);
  if (it == cache.end())
    it =
        cache.emplace(characters, phonepage::writePage(rtf::readRtf(document(characters)), Settings{})).first;
  return it->second;
}

std::string mapThroughTable(const std::string& in) {
  static const auto table = [] {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<char>(i ^ 0x20);
    return t;
  }();
  std::string out(in.size(), '\0');
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = table[static_cast<unsigned char>(in[i])];
  return out;
}

void report(benchmark::State& state, const std::string& input) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
  state.counters["input_bytes"] = static_cast<double>(input.size());
  state.counters["ns_per_byte"] =
      benchmark::Counter(static_cast<double>(input.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloorOnRtf(benchmark::State& state) {
  const std::string& in = document(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(mapThroughTable(in));
  report(state, in);
}

// lectorel-convert export: the page written as the RTF's paragraphs are read.
void BM_Export(benchmark::State& state) {
  const std::string& in = document(static_cast<int>(state.range(0)));
  const Settings settings;
  for (auto _ : state) benchmark::DoNotOptimize(phonepage::pageOfRtf(in, settings));
  report(state, in);
}

// Open then Save: the RTF read into the document, its page written.
void BM_ExportThroughTheDocument(benchmark::State& state) {
  const std::string& in = document(static_cast<int>(state.range(0)));
  const Settings settings;
  for (auto _ : state) benchmark::DoNotOptimize(phonepage::writePage(rtf::readRtf(in), settings));
  report(state, in);
}

// Save and the preview: the page of the editor's document.
void BM_PageOfDocument(benchmark::State& state) {
  const std::string& in = document(static_cast<int>(state.range(0)));
  const doc::Document read = rtf::readRtf(in);
  const Settings settings;
  for (auto _ : state) benchmark::DoNotOptimize(phonepage::writePage(read, settings));
  report(state, in);
}

void BM_FloorOnPage(benchmark::State& state) {
  const std::string& in = page(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(mapThroughTable(in));
  report(state, in);
}

void BM_Import(benchmark::State& state) {
  const std::string& in = page(static_cast<int>(state.range(0)));
  const Settings settings;
  for (auto _ : state) benchmark::DoNotOptimize(phonepage::importPage(in, settings));
  report(state, in);
}

// The same at file level: read the input, convert, write the output atomically.
std::string benchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "lectorel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const struct Cleanup {
    ~Cleanup() { std::filesystem::remove_all(folder); }
  } cleanup;
  return folder;
}

void BM_FileFloor(benchmark::State& state) {
  const std::string in = benchFolder() + "/floor.rtf";
  files::writeFileAtomically(in, document(kEditorLimit));
  for (auto _ : state) {
    const auto read = files::readWholeFile(in);
    benchmark::DoNotOptimize(
        files::writeFileAtomically(benchFolder() + "/floor.out", mapThroughTable(read.bytes)));
  }
  report(state, document(kEditorLimit));
}

// As Save writes a page: the document's page written atomically.
void BM_FileExport(benchmark::State& state) {
  const doc::Document read = rtf::readRtf(document(kEditorLimit));
  const std::string out = phonepage::pagePath(benchFolder() + "/story.txt");
  for (auto _ : state)
    benchmark::DoNotOptimize(files::writeFileAtomically(out, phonepage::writePage(read, Settings{})));
  report(state, document(kEditorLimit));
}

// lectorel-convert export as a whole, to hold against BM_FileFloor: the RTF file read, its
// page written atomically to the file as its paragraphs are read.
void BM_FileExportOfRtf(benchmark::State& state) {
  const std::string in = benchFolder() + "/export.rtf";
  files::writeFileAtomically(in, document(kEditorLimit));
  const std::string out = phonepage::pagePath(in);
  for (auto _ : state) {
    const auto read = files::readWholeFile(in);
    benchmark::DoNotOptimize(phonepage::writePageOfRtf(out, read.bytes, Settings{}));
  }
  report(state, document(kEditorLimit));
}

// lectorel-convert page of the same RTF file, to hold against BM_FileFloor: the file read, and
// its page, an RTF's, written atomically as its paragraphs are read, as export writes it.
void BM_FilePageOfRtf(benchmark::State& state) {
  const std::string in = benchFolder() + "/page.rtf";
  files::writeFileAtomically(in, document(kEditorLimit));
  std::filesystem::create_directories(benchFolder() + "/page-of-rtf");
  const std::vector<std::string> args = {"page", "-d", benchFolder() + "/page-of-rtf", in};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (cli::runConvertTool(args, out, err) != cli::ExitCode::Ok) state.SkipWithError("page failed");
  }
  report(state, document(kEditorLimit));
}

// As Open reads a page: the file read and imported into the document, in memory.
void BM_FileImport(benchmark::State& state) {
  const std::string in = benchFolder() + "/page.htm";
  files::writeFileAtomically(in, page(kEditorLimit));
  for (auto _ : state) {
    const auto read = files::readWholeFile(in);
    benchmark::DoNotOptimize(phonepage::importPage(read.bytes, Settings{}));
  }
  report(state, page(kEditorLimit));
}

// A book from the same RTF as the page: read into the document, split into chapters at the
// large words' paragraphs and written; the document alone on its own line, to tell the
// reading from the writing.
void bookFromRtf(benchmark::State& state, book::BookFormat format) {
  const std::string& in = document(kEditorLimit);
  const Settings settings;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        book::bookBytes(rtf::readRtf(in), {}, "story.rtf", format, settings, book::BookDate{2024, 5, 6}));
  }
  report(state, in);
}

void bookFromDocument(benchmark::State& state, book::BookFormat format) {
  const std::string& in = document(kEditorLimit);
  const doc::Document read = rtf::readRtf(in);
  const Settings settings;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        book::bookBytes(read, {}, "story.rtf", format, settings, book::BookDate{2024, 5, 6}));
  }
  report(state, in);
}

void BM_ReadDocument(benchmark::State& state) {
  const std::string& in = document(kEditorLimit);
  for (auto _ : state) benchmark::DoNotOptimize(rtf::readRtf(in));
  report(state, in);
}

// A book file of an RTF file: the file read, the book written atomically.
void bookFile(benchmark::State& state, book::BookFormat format) {
  const std::string in = benchFolder() + "/book.rtf";
  files::writeFileAtomically(in, document(kEditorLimit));
  const Settings settings;
  for (auto _ : state) {
    const auto read = files::readWholeFile(in);
    benchmark::DoNotOptimize(
        book::writeBookFile(rtf::readRtf(read.bytes), {}, benchFolder() + "/story.txt", format, settings));
  }
  report(state, document(kEditorLimit));
}

void BM_FileFb2(benchmark::State& state) { bookFile(state, book::BookFormat::Fb2); }
void BM_FileEpub(benchmark::State& state) { bookFile(state, book::BookFormat::Epub); }
void BM_Fb2(benchmark::State& state) { bookFromRtf(state, book::BookFormat::Fb2); }
void BM_Epub(benchmark::State& state) { bookFromRtf(state, book::BookFormat::Epub); }
void BM_Fb2OfDocument(benchmark::State& state) { bookFromDocument(state, book::BookFormat::Fb2); }
void BM_EpubOfDocument(benchmark::State& state) { bookFromDocument(state, book::BookFormat::Epub); }

// The page command over a thousand RTF texts of 12000 characters, on as many jobs as the
// argument says: one, and one per core. Wall-clock time, since the work spreads over threads.
void BM_PagesOfAThousandTexts(benchmark::State& state) {
  static const std::vector<std::string> inputs = [] {
    std::filesystem::create_directories(benchFolder() + "/texts");
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
      names.push_back(benchFolder() + "/texts/text" + std::to_string(i) + ".rtf");
      files::writeFileAtomically(names.back(), document(12000));
    }
    return names;
  }();
  std::vector<std::string> args = {"page", "-d", "", "-j", std::to_string(state.range(0))};
  args.insert(args.end(), inputs.begin(), inputs.end());
  static int runs = 0;
  for (auto _ : state) {
    // A fresh folder for each run, the old ones kept: ext4 without a journal skips the inodes
    // freed in the last minute when it allocates one, so that pages written over last run's
    // would slow every new file of this one.
    args[2] = benchFolder() + "/pages" + std::to_string(runs++);
    std::filesystem::create_directories(args[2]);
    std::ostringstream out, err;
    if (cli::runConvertTool(args, out, err) != cli::ExitCode::Ok) state.SkipWithError("page failed");
  }
  state.counters["jobs"] = static_cast<double>(state.range(0));
  state.counters["inputs_per_second"] =
      benchmark::Counter(static_cast<double>(inputs.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// A novel as a plain text: three million characters, mostly Cyrillic, in paragraphs of a
// novel's length (a line each), with a heading «Глава N» before every sixtieth.
std::string makeNovel(std::size_t characters) {
  static constexpr std::string_view kWords[] = {
      "и",    "в",      "не",    "он",    "на",    "я",     "что",    "с",     "сказал", "день",
      "ночь", "дорога", "город", "глаза", "рука",  "слово", "сердце", "земля", "жизнь",  "человек",
      "друг", "время",  "свет",  "дом",   "место", "лицо",  "только", "уже",   "когда",  "the"};
  std::mt19937 random(1867);
  std::string text;
  std::size_t written = 0;  // characters, counted by the bytes that start one
  for (int paragraph = 0; written < characters; ++paragraph) {
    const std::size_t from = text.size();
    if (paragraph % 60 == 0) text += "Глава " + std::to_string(paragraph / 60 + 1) + "\n";
    const std::size_t words = 30 + random() % 220;
    for (std::size_t w = 0; w < words; ++w) {
      text += kWords[random() % std::size(kWords)];
      text += w + 1 == words ? ".\n" : (random() % 9 == 0 ? ", " : " ");
    }
    written += static_cast<std::size_t>(
        std::count_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }
  return text;
}

constexpr std::size_t kNovelCharacters = 3000000;

const std::string& novelFile() {
  static const std::string path = [] {
    const std::string file = benchFolder() + "/novel.txt";
    files::writeFileAtomically(file, makeNovel(kNovelCharacters));
    return file;
  }();
  return path;
}

// lectorel-convert as a whole on the novel, in process: the text read and given its structure,
// then its page, its EPUB (chapters split, deflated) or its FictionBook written atomically.
// Wall-clock time, since the book's chapters spread over threads.
void convertNovel(benchmark::State& state, std::vector<std::string> args) {
  args.insert(args.end(), {novelFile(), "-d", benchFolder()});
  for (auto _ : state) {
    std::ostringstream out, err;
    if (cli::runConvertTool(args, out, err) != cli::ExitCode::Ok) state.SkipWithError("conversion failed");
  }
  const auto read = files::readWholeFile(novelFile());
  state.counters["input_bytes"] = static_cast<double>(read.bytes.size());
}

void BM_PageOfANovel(benchmark::State& state) { convertNovel(state, {"page", "--reflow"}); }
void BM_EpubOfANovel(benchmark::State& state) { convertNovel(state, {"book", "--epub"}); }
void BM_Fb2OfANovel(benchmark::State& state) { convertNovel(state, {"book", "--fb2"}); }

// 12000 characters make about 50 KB of RTF, 1150000 about 5 MB.
#define SIZES Arg(12000)->Arg(51000)->Arg(kEditorLimit)->Arg(1150000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_FloorOnRtf)->SIZES;
BENCHMARK(BM_Export)->SIZES;
BENCHMARK(BM_ExportThroughTheDocument)->SIZES;
BENCHMARK(BM_PageOfDocument)->SIZES;
BENCHMARK(BM_FloorOnPage)->SIZES;
BENCHMARK(BM_Import)->SIZES;
BENCHMARK(BM_FileFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileExportOfRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilePageOfRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileImport)->Unit(benchmark::kMillisecond);
// Books of the editor's largest document, to hold against BM_Export at the same size.
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fb2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Epub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fb2OfDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpubOfDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileFb2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesOfAThousandTexts)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileEpub)->Unit(benchmark::kMillisecond);
// The books of a novel beside its page, each the whole command.
BENCHMARK(BM_PageOfANovel)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpubOfANovel)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fb2OfANovel)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
