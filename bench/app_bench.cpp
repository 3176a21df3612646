// Run offscreen: QT_QPA_PLATFORM=offscreen app_bench
#include "appstate.h"
#include "commandwiring.h"
#include "cp1251.h"
#include "documentcommands.h"
#include "form.h"
#include "formatactions.h"
#include "richeditops.h"
#include "startup.h"
#include "streamops.h"
#include "winrtf.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kLength = RichEdit::kTextLimit;

/// Save dialogs that always pick one page; nothing else is asked.
class FixedDialogs : public tk::Dialogs {
public:
  explicit FixedDialogs(QString page) : page_(std::move(page)) {}
  void msgStop(const QString& text, const QString&, bool) override { qFatal("%s", qPrintable(text)); }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  QString getFile(const std::vector<tk::FileFilter>&, const QString&) override { return {}; }
  QString putFile(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                  const QString&) override {
    return page_;
  }
  bool openAddress(const QString&) override { return true; }

private:
  QString page_;
};

/// The started window, a folder to work in and the bench document as RTF: Cyrillic words in
/// paragraphs of varying length, some words bold or underlined, paragraphs in the three sizes.
struct Bench {
  QTemporaryDir folder;
  app::AppState state;
  std::unique_ptr<tk::Form> form;
  std::string documentRtf;

  Bench() {
    QDir::setCurrent(folder.path());
    app::initSettings(state.settings, (folder.path() + QStringLiteral("/lectorel")).toStdString());
    state.kit.setDialogs(std::make_unique<FixedDialogs>(folder.filePath(QStringLiteral("page.txt"))));
    form.reset(app::WinRtf::define(state));
    app::wireCommands(state, form.get());
    app::WinRtf::prepare(state, form.get());
    app::WinRtf::activate(state, form.get());
    documentRtf = folder.filePath(QStringLiteral("document.rtf")).toStdString();
    writeDocument();
  }

  void writeDocument() {
    static const char* const words[] = {"привет", "мир", "текст", "для", "чтения", "на", "телефоне", "страница",
                                        "жёлтый", "съешь", "же", "ещё", "этих", "мягких", "французских", "булок",
                                        "да", "выпей", "чаю", "world", "Lectorel", "2026"};
    static const char* const sizes[] = {"\\fs24 ", "\\fs18 ", "\\fs16 "};
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\colortbl ;\\red128\\green0\\blue0;} \\cf1";
    unsigned seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    int length = 0;
    int paragraph = 0;
    int left = 40 + static_cast<int>(next() % 400);
    rtf += sizes[0];
    while (length < kLength - 20) {
      const std::string word = words[next() % std::size(words)];
      const std::string bytes = cp1251::fromUtf8(word);
      const unsigned style = next() % 40;
      if (style == 0) rtf += "\\b " + bytes + "\\b0 ";
      else if (style == 1) rtf += "\\ul " + bytes + "\\ulnone ";
      else rtf += bytes;
      length += static_cast<int>(bytes.size()) + 1;
      left -= static_cast<int>(bytes.size());
      if (left <= 0) {
        rtf += "\\par ";
        rtf += sizes[++paragraph % 3];
        left = 40 + static_cast<int>(next() % 400);
      } else {
        rtf += ' ';
      }
    }
    rtf += "\\par }";
    const std::string source = folder.filePath(QStringLiteral("source.rtf")).toStdString();
    std::FILE* out = std::fopen(source.c_str(), "wb");
    std::fwrite(rtf.data(), 1, rtf.size(), out);
    std::fclose(out);
    // The document as the editor itself writes it.
    STREAMIN(*state.HED, source, 2);
    STREAMOUT(*state.HED, documentRtf, 2);
  }

  void load() { STREAMIN(*state.HED, documentRtf, 2); }
};

Bench& bench() {
  static Bench b;
  return b;
}

void BM_StreamInDocument(benchmark::State& s) {
  Bench& b = bench();
  for (auto _ : s) b.load();
  s.counters["chars"] = b.state.HED->textLength();
}
BENCHMARK(BM_StreamInDocument)->Unit(benchmark::kMillisecond);

// Streaming in leaves the caret at the start, where no line needs laying out; the size action
// ends with the last character selected, whose wrapped line number the status bar shows. This
// is the same stream-in followed by that one feedback.
void BM_StreamInThenSelectTheLastCharacter(benchmark::State& s) {
  Bench& b = bench();
  for (auto _ : s) {
    b.load();
    SETSELRANGE(*b.state.HED, b.state.HED->textLength() - 1, -1);
  }
}
BENCHMARK(BM_StreamInThenSelectTheLastCharacter)->Unit(benchmark::kMillisecond);

void BM_SizeActionWholeDocument(benchmark::State& s) {
  Bench& b = bench();
  int entry = 1;
  for (auto _ : s) {
    s.PauseTiming();
    b.load();
    SETSELRANGE(*b.state.HED, 0, -1);
    b.state.kit.setProperty(u"WinRTF", u"Combo_2", u"Value", entry);
    entry = entry % 3 + 1;
    s.ResumeTiming();
    app::SETSIZE(b.state);
  }
  s.counters["chars"] = b.state.HED->textLength();
}
BENCHMARK(BM_SizeActionWholeDocument)->Unit(benchmark::kMillisecond);

void BM_SaveWholeDocument(benchmark::State& s) {
  Bench& b = bench();
  b.load();
  for (auto _ : s) app::SAVE_FILE(b.state);
  s.counters["pageBytes"] =
      static_cast<double>(QFileInfo(b.folder.filePath(QStringLiteral("page.htm"))).size());
}
BENCHMARK(BM_SaveWholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
