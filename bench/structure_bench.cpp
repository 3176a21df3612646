// The structure step on a novel's length of wrapped text (the corpus's lib.ru texts, over and
// over), next to its floor: reading the same bytes as a paragraph per line. The step should stay
// within a small multiple of the reading, the time per byte flat across sizes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "plaintextreader.h"
#include "textstructure.h"

namespace {

std::string corpusText(const std::string& name) {
  std::ifstream in(std::string(LECTOREL_TEST_DATA) + "/structure/corpus/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// At least `bytes` of wrapped Russian prose with chapters, epigraphs and dialogue.
const std::string& novel(std::size_t bytes) {
  static std::map<std::size_t, std::string> made;
  std::string& text = made[bytes];
  if (text.empty()) {
    const std::string pieces = corpusText("pushkin.librus.txt") + corpusText("chekhov.librus.txt") +
                               corpusText("dostoevsky.librus.txt") + corpusText("tolstoy.librus.txt");
    while (text.size() < bytes) text += pieces;
  }
  return text;
}

void report(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReadAsLines(benchmark::State& state) {
  const std::string& text = novel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(rtf::readPlainText(text, doc::CharFormat{}));
  report(state, text);
}

void BM_PrepareForReading(benchmark::State& state) {
  const std::string& text = novel(static_cast<std::size_t>(state.range(0)));
  const doc::Document lines = rtf::readPlainText(text, doc::CharFormat{});
  const Settings settings;
  for (auto _ : state) benchmark::DoNotOptimize(structure::prepareForReading(lines, settings));
  report(state, text);
}

void BM_LooksHardWrapped(benchmark::State& state) {
  const std::string& text = novel(static_cast<std::size_t>(state.range(0)));
  const doc::Document lines = rtf::readPlainText(text, doc::CharFormat{});
  for (auto _ : state) benchmark::DoNotOptimize(structure::looksHardWrapped(lines));
  report(state, text);
}

}  // namespace

// 100 KB is a story, 1.5 MB a novel of some 17000 lines.
#define SIZES Arg(100000)->Arg(1500000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReadAsLines)->SIZES;
BENCHMARK(BM_PrepareForReading)->SIZES;
BENCHMARK(BM_LooksHardWrapped)->SIZES;

BENCHMARK_MAIN();
