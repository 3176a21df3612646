// Run offscreen: QT_QPA_PLATFORM=offscreen editor_bench
#include "charformatops.h"
#include "cp1251.h"
#include "documentmapper.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "richeditops.h"
#include "editorfiles.h"
#include "streamops.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchfiles::loadPlainFile;
using benchfiles::loadRtfFile;
using benchfiles::saveRtfFile;

// Counted in UTF-16 units of a QString, not in bytes. The plain text is cut to exactly this
// length, while the RTF made beside it is not cut and may run a few characters longer.
constexpr int kLength = 510000;

/// The bench document: mostly Cyrillic words in paragraphs of varying length, some of them
/// bold or underlined, paragraphs in the three sizes; as text, as plain-file bytes and as
/// the RTF the page import writes.
struct Corpus {
  QString text;
  // CP1251 with CRLF line ends, so each paragraph break takes one byte more here than in `text`.
  std::string plainBytes;
  std::string importRtf;
};

// Built once, on the first call, and shared by the benchmarks as a constant, so they all load the
// same text.
const Corpus& corpus() {
  static const Corpus c = [] {
    static const char* const words[] = {"привет",   "мир",      "текст",       "для",   "чтения", "на",
                                        "телефоне", "страница", "жёлтый",      "съешь", "же",     "ещё",
                                        "этих",     "мягких",   "французских", "булок", "да",     "выпей",
                                        "чаю",      "world",    "Lectorel",    "2026"};
    constexpr int kWords = sizeof(words) / sizeof(words[0]);
    // RTF counts \fs in half-points: 24, 18 and 16 are 12, 9 and 8 points. The space after each
    // number ends the control word and is not text.
    static const char* const sizes[] = {"\\fs24 ", "\\fs18 ", "\\fs16 "};
    Corpus out;
    out.importRtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\colortbl ;\\red128\\green0\\blue0;} \\cf1";
    // A fixed seed gives the same corpus on each run, which keeps figures from different runs
    // comparable.
    unsigned seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      // The low bits of such a generator repeat after a short cycle, so the result is taken from
      // the higher ones: 0 to 32767.
      return (seed >> 16) & 0x7FFF;
    };
    int paragraph = 0;
    // A paragraph gets 40 to 439 characters of words. The spaces between them are not counted, and
    // the last word may overshoot.
    int left = 40 + static_cast<int>(next() % 400);
    out.importRtf += sizes[0];
    while (out.text.size() < kLength) {
      const QString word = QString::fromUtf8(words[next() % kWords]);
      // One word in forty is bold and one in forty underlined, on average. The draw is made for
      // every word, so the runs of plain text vary in length.
      const unsigned style = next() % 40;
      const std::string bytes = codec::cp1251::fromUtf8(word.toStdString());
      if (style == 0)
        out.importRtf += "\\b " + bytes + "\\b0 ";
      else if (style == 1)
        out.importRtf += "\\ul " + bytes + "\\ulnone ";
      else
        out.importRtf += bytes;
      out.text += word;
      left -= static_cast<int>(word.size());
      if (left <= 0) {
        out.text += u'\n';
        out.importRtf += "\\par ";
        // The increment comes first, as the opening paragraph already took sizes[0]: the second
        // gets \fs18, the third \fs16, the fourth \fs24 again.
        out.importRtf += sizes[++paragraph % 3];
        left = 40 + static_cast<int>(next() % 400);
      } else {
        out.text += u' ';
        out.importRtf += ' ';
      }
    }
    // The loop stops only once the length is reached or passed, so the tail, perhaps part of a
    // word, is cut off here.
    out.text.truncate(kLength);
    out.importRtf += "\\par }";
    QString crlf = out.text;
    crlf.replace(u'\n', QLatin1String("\r\n"));
    out.plainBytes = codec::cp1251::fromUtf8(crlf.toStdString());
    return out;
  }();
  return c;
}

struct Files {
  // Removes the folder with its files when the static Files object is destroyed at exit.
  QTemporaryDir dir;
  fs::path plain, rtf, out;
  Files() {
    const fs::path base = dir.path().toStdString();
    plain = base / "doc.txt";
    rtf = base / "tmp.rtf";
    out = base / "out.rtf";
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // benchmark reads them. Binary mode keeps the CRLFs as they are.
    std::ofstream(plain, std::ios::binary) << corpus().plainBytes;
    std::ofstream(rtf, std::ios::binary) << corpus().importRtf;
  }
};

const Files& files() {
  static const Files f;
  return f;
}

/// The control as the program has it: 450 wide, shown, addresses detected.
std::unique_ptr<RichEdit> makeEdit() {
  auto edit = std::make_unique<RichEdit>();
  edit->resize(430, 450);
  edit->show();
  edit->setUrlDetection(true);
  // Handles the events that showing and resizing have queued, which would otherwise fall into the
  // first timed iteration.
  QApplication::processEvents();
  return edit;
}

// The floor for the control's figure below: the same text set in a bare QTextDocument, whose
// making and destruction are timed as well.
void BM_SetPlainTextReference(benchmark::State& state) {
  const QString& text = corpus().text;
  for (auto _ : state) {
    QTextDocument doc;
    doc.setPlainText(text);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_SetPlainTextReference)->Unit(benchmark::kMillisecond);

void BM_SetPlainTextInTheControl(benchmark::State& state) {
  auto edit = makeEdit();
  // The control is kept between iterations, so from the second one on the time includes replacing
  // the previous text.
  for (auto _ : state) edit->setPlainText(corpus().text);
}
BENCHMARK(BM_SetPlainTextInTheControl)->Unit(benchmark::kMillisecond);

// Times the file reading, the decoding and the filling of the control together. The counter shows
// how much text arrived.
void BM_StreamInPlain(benchmark::State& state) {
  auto edit = makeEdit();
  for (auto _ : state) loadPlainFile(*edit, files().plain);
  state.counters["chars"] = edit->textLength();
}
BENCHMARK(BM_StreamInPlain)->Unit(benchmark::kMillisecond);

void BM_StreamInImportRtf(benchmark::State& state) {
  auto edit = makeEdit();
  for (auto _ : state) loadRtfFile(*edit, files().rtf);
  state.counters["chars"] = edit->textLength();
}
BENCHMARK(BM_StreamInImportRtf)->Unit(benchmark::kMillisecond);

void BM_StreamOut(benchmark::State& state) {
  auto edit = makeEdit();
  loadRtfFile(*edit, files().rtf);
  // Each iteration writes the same output file anew, so the size read after the loop is that of
  // one document.
  for (auto _ : state) benchmark::DoNotOptimize(saveRtfFile(*edit, files().out));
  state.counters["bytes"] = static_cast<double>(fs::file_size(files().out));
}
BENCHMARK(BM_StreamOut)->Unit(benchmark::kMillisecond);

void BM_SetFontSizeWholeText(benchmark::State& state) {
  auto edit = makeEdit();
  loadRtfFile(*edit, files().rtf);
  int size = 12;
  for (auto _ : state) {
    mergeCharFormat(*edit, FormatScope::WholeText, {.size = size});
    // Alternates 12 and 8, so that each merge has a size to change; repeating one size would leave
    // later iterations little to do.
    size = size == 12 ? 8 : 12;
  }
}
BENCHMARK(BM_SetFontSizeWholeText)->Unit(benchmark::kMillisecond);

// The window's size action on the whole document: the size merged over the selection, then
// its last character selected, which has the control show the end of the document.
void BM_SetFontSizeOverTheSelection(benchmark::State& state) {
  auto edit = makeEdit();
  loadRtfFile(*edit, files().rtf);
  int size = 12;
  // Arg 0 stops after the merge and Arg 1 also selects the last character, so the gap between the
  // two is the cost of showing the end.
  const bool reselect = state.range(0) != 0;
  for (auto _ : state) {
    // The reselecting below leaves one character selected, so the whole text has to be selected
    // again before each iteration, outside the timing.
    state.PauseTiming();
    edit->selectRange(0, -1);
    state.ResumeTiming();
    const SelRange range = selectionRange(*edit);
    mergeCharFormat(*edit, FormatScope::Selection, {.size = size});
    if (reselect) edit->selectRange(range.end - 1, range.end);
    size = size == 12 ? 8 : 12;
  }
}
BENCHMARK(BM_SetFontSizeOverTheSelection)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The first query after loading and selecting to the end (QTextEdit itself lays the document
// out to show a selection that reaches the end, so that cost falls outside the timing).
void BM_LinePosAtEndFirstQuery(benchmark::State& state) {
  auto edit = makeEdit();
  for (auto _ : state) {
    state.PauseTiming();
    loadRtfFile(*edit, files().rtf);
    edit->selectRange(0, -1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(caretLinePos(*edit));
  }
  state.counters["line"] = caretLinePos(*edit).line;
}
// The library would choose the count from the timed part alone, and a short query would then bring
// very many untimed loads. Five keeps the run bounded.
BENCHMARK(BM_LinePosAtEndFirstQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LinePosAtEnd(benchmark::State& state) {
  auto edit = makeEdit();
  loadRtfFile(*edit, files().rtf);
  edit->selectRange(0, -1);
  // Pays for the first query before the loop, so that the loop times repeated queries on an
  // unchanged document.
  benchmark::DoNotOptimize(caretLinePos(*edit));
  for (auto _ : state) benchmark::DoNotOptimize(caretLinePos(*edit));
  state.counters["line"] = caretLinePos(*edit).line;
}
BENCHMARK(BM_LinePosAtEnd)->Unit(benchmark::kMicrosecond);

// Typing at the start, then the status bar asks for the caret at the end.
void BM_LinePosAtEndAfterAnEditAtTheStart(benchmark::State& state) {
  auto edit = makeEdit();
  loadRtfFile(*edit, files().rtf);
  edit->selectRange(0, -1);
  benchmark::DoNotOptimize(caretLinePos(*edit));
  QTextCursor start(edit->document());
  for (auto _ : state) {
    state.PauseTiming();
    // The cursor moves past what it inserts, so the letters line up at the start and the document
    // grows by one character per iteration.
    start.insertText(QStringLiteral("ж"));
    state.ResumeTiming();
    benchmark::DoNotOptimize(caretLinePos(*edit));
  }
}
BENCHMARK(BM_LinePosAtEndAfterAnEditAtTheStart)->Unit(benchmark::kMicrosecond);

// What the Qt-free readers take of the loads above.
void BM_ReadPlainTextOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rtf::readPlainText(corpus().plainBytes, doc::CharFormat{}));
}
BENCHMARK(BM_ReadPlainTextOnly)->Unit(benchmark::kMillisecond);

void BM_ReadRtfOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rtf::readRtf(corpus().importRtf));
}
BENCHMARK(BM_ReadRtfOnly)->Unit(benchmark::kMillisecond);

// What filling a document takes without a control: no layout, no one watching its changes.
void BM_FillDetachedDocumentImportRtf(benchmark::State& state) {
  // Parsed once outside the loop, so only the filling and the life of the document are timed.
  const doc::Document model = rtf::readRtf(corpus().importRtf);
  for (auto _ : state) {
    QTextDocument doc;
    DocumentMapper::fill(doc, model);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_FillDetachedDocumentImportRtf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the first benchmark makes a widget. It also takes Qt's own options out of
  // argv before the benchmark library reads the rest.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
