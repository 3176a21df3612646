// Run offscreen: QT_QPA_PLATFORM=offscreen app_bench
//
// Every action a user takes in the window, on a long document (510000 characters) and on a
// novel (3000000 characters, the argument of each case), in the shown window at its own size:
// each iteration ends with the window painted, so layout and painting count. BM_LoadDocument,
// streaming the same document in, is the yardstick for the others. Every case reports the
// longest time the window's thread goes without a turn of its event loop (longest_pause_ms: the
// action itself, then each turn for half a second or until the layout is through) and the peak
// resident memory of the case (peak_rss_mb).
#include "appstate.h"
#include "backgroundsave.h"
#include "controlnames.h"
#include "cp1251.h"
#include "form.h"
#include "richedit.h"
#include "slicedlayout.h"
#include "spellhighlighter.h"
#include "dictionaryloader.h"
#include "startup.h"
#include "statusbar.h"
#include "editorfiles.h"
#include "streamops.h"
#include "mainwindow.h"
#include "phonepageactions.h"
#include "phonepreview.h"
#include "findbar.h"
#include "zoomactions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start);

using benchfiles::loadPlainFile;
using benchfiles::loadRtfFile;
using benchfiles::saveRtfFile;

constexpr int kLongText = 510000;
constexpr int kNovel = 3000000;
// Each iteration loads the document afresh while the clock is paused; a few give steady figures.
int iterationsAt(int length) { return length > kLongText ? 2 : 5; }

/// Dialogs that always pick the page of the document at hand, for opening and for saving (or the
/// book of another extension); nothing else is asked.
class FixedDialogs : public tk::Dialogs {
public:
  void setPage(QString page, QString saveExtension = QStringLiteral(".txt")) {
    page_ = std::move(page);
    saveExtension_ = std::move(saveExtension);
  }
  void showStopBox(const QString& text, const QString&, bool) override { qFatal("%s", qPrintable(text)); }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::Yes; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString&, const QStringList&) override {
    return page_ + QStringLiteral(".htm");
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                           const QString&) override {
    return page_ + saveExtension_;
  }
  bool openAddress(const QString&) override { return true; }

private:
  QString page_;
  QString saveExtension_;
};

/// The started window, a folder to work in and the bench documents as RTF: Cyrillic words in
/// paragraphs, some words bold or underlined. The long text has paragraphs of varying length in
/// the three sizes; the novel has paragraphs of a novel's length and a heading at each chapter.
struct Bench {
  QTemporaryDir folder;
  app::AppState state;
  std::unique_ptr<app::MainWindow> form;
  FixedDialogs* dialogs = nullptr;
  int length = 0;  // of the document at hand
  std::map<int, std::string> documentRtf;
  /// The page the preview is to show once the user pauses.
  std::string typedPage;
  /// For an action that waits in the event loop: the longest it held the window's thread.
  double heldFor = 0;

  Bench() {
    QDir::setCurrent(folder.path());
    app::initSettings(state.settings, state.window,
                      (folder.path() + QStringLiteral("/lectorel")).toStdString());
    auto fixed = std::make_unique<FixedDialogs>();
    dialogs = fixed.get();
    state.kit.setDialogs(std::move(fixed));
    form = std::make_unique<app::MainWindow>(state);
    form->activate();
  }

  QString pageName() const { return folder.filePath(QStringLiteral("page%1").arg(length)); }

  /// Makes the document of `characters` the one at hand, written and saved as a page at first use.
  void use(int characters) {
    length = characters;
    dialogs->setPage(pageName());
    if (documentRtf.count(characters)) return;
    documentRtf[characters] = folder.filePath(QStringLiteral("document%1.rtf").arg(characters)).toStdString();
    writeDocument();
    // The page that Open reads back.
    load();
    saveAndWait();
  }

  void writeDocument() {
    static const char* const words[] = {"привет",   "мир",      "текст",       "для",   "чтения", "на",
                                        "телефоне", "страница", "жёлтый",      "съешь", "же",     "ещё",
                                        "этих",     "мягких",   "французских", "булок", "да",     "выпей",
                                        "чаю",      "world",    "Lectorel",    "2026"};
    static const char* const sizes[] = {"\\fs24 ", "\\fs18 ", "\\fs16 "};
    const bool novel = length > kLongText;
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\colortbl ;\\red128\\green0\\blue0;} \\cf1";
    unsigned seed = 12345;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) & 0x7FFF;
    };
    auto paragraphLength = [&] {
      return novel ? 150 + static_cast<int>(next() % 1400) : 40 + static_cast<int>(next() % 400);
    };
    int written = 0;
    int paragraph = 0;
    int chapter = 0;
    int left = paragraphLength();
    rtf += novel ? sizes[1] : sizes[0];
    while (written < length - 20) {
      if (novel && paragraph % 60 == 0 && left == -1) {
        // A chapter's heading, a paragraph all in the large size.
        const std::string heading = codec::cp1251::fromUtf8("Глава ") + std::to_string(++chapter);
        rtf += sizes[0] + heading + "\\par " + sizes[1];
        written += static_cast<int>(heading.size()) + 1;
        left = paragraphLength();
      }
      const std::string word = words[next() % std::size(words)];
      const std::string bytes = codec::cp1251::fromUtf8(word);
      const unsigned style = next() % 40;
      if (style == 0)
        rtf += "\\b " + bytes + "\\b0 ";
      else if (style == 1)
        rtf += "\\ul " + bytes + "\\ulnone ";
      else
        rtf += bytes;
      written += static_cast<int>(bytes.size()) + 1;
      left -= static_cast<int>(bytes.size());
      if (left <= 0) {
        rtf += "\\par ";
        ++paragraph;
        if (novel) {
          left = -1;  // a heading may come first
          if (paragraph % 60 != 0) left = paragraphLength();
        } else {
          rtf += sizes[paragraph % 3];
          left = paragraphLength();
        }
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
    loadRtfFile(*state.editor, source);
    saveRtfFile(*state.editor, documentRtf[length]);
  }

  RichEdit& edit() { return *state.editor; }
  void load() { loadRtfFile(edit(), documentRtf.at(length)); }

  /// What the screen shows once the event at hand is handled: posted events delivered, the
  /// window painted.
  void paint() {
    QCoreApplication::sendPostedEvents();
    form->repaint();
  }

  void click(QStringView button) { form->findChild<QAbstractButton*>(button.toString())->click(); }
  /// Clicks Save and turns the event loop until the file is written; heldFor is the longest the
  /// window's thread went without a turn.
  void saveAndWait() {
    auto turn = std::chrono::steady_clock::now();
    click(app::kSaveButton);
    while (app::saving(state)) {
      heldFor = std::max(heldFor, millisecondsSince(turn));
      turn = std::chrono::steady_clock::now();
      QCoreApplication::processEvents();
    }
    heldFor = std::max(heldFor, millisecondsSince(turn));
  }
  /// The user's choice of a picker entry (1-based).
  void choose(QStringView picker, int entry) {
    auto* combo = form->findChild<QComboBox*>(picker.toString());
    combo->setCurrentIndex(entry - 1);
    emit combo->activated(entry - 1);
  }
  void trigger(QStringView entry) { form->findChild<QAction*>(entry.toString())->trigger(); }
  /// The phone preview window, once opened.
  QWidget* preview() { return form->findChild<QWidget*>(app::kPhonePreview.toString()); }
  void selectAll() {
    for (QAction* action : form->findChildren<QAction*>())
      if (action->text() == QStringLiteral("Выделить все")) action->trigger();
  }
  void type(const QString& text) { typeInto(&edit(), text); }
  static void typeInto(QWidget* widget, const QString& text) {
    for (const QChar letter : text) pressKey(widget, Qt::Key_unknown, QString(letter));
  }
  static void pressKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
  }
  QLineEdit* field(QStringView name) { return form->findChild<QLineEdit*>(name.toString()); }
  /// The find bar opened afresh (with its replace line when `replacing`), its fields empty.
  void openFindBar(bool replacing) {
    app::FindBar* bar = form->findBar();
    bar->close();
    field(app::kFindField)->clear();
    field(app::kReplaceField)->clear();
    edit().selectRange(0, 0);
    bar->open(replacing);
  }
  void clickAt(QPoint point) {
    QWidget* area = edit().viewport();
    const QPointF global = area->mapToGlobal(QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(area, &release);
  }
};

// Made after the application object and gone before it.
std::unique_ptr<Bench> theBench;

Bench& bench() { return *theBench; }

using Step = std::function<void(Bench&)>;

/// Turns the event loop until `document`'s layout has been through its last block; the longest
/// turn in milliseconds: how long a key the user presses meanwhile may wait.
double longestTurnUntilLaidOut(const QTextDocument& document) {
  double longest = 0;
  auto turn = std::chrono::steady_clock::now();
  while (!SlicedLayout::laidOut(document.lastBlock())) {
    QCoreApplication::processEvents();
    const auto now = std::chrono::steady_clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - turn).count());
    turn = now;
  }
  return longest;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Turns the event loop for half a second after an action, or less once `document`'s layout
/// has been through its last block (a small change leaves the rest to be laid out when it is
/// needed); the longest turn in milliseconds.
double longestTurnAfter(const QTextDocument& document) {
  double longest = 0;
  const auto start = std::chrono::steady_clock::now();
  auto turn = start;
  while (!SlicedLayout::laidOut(document.lastBlock()) && millisecondsSince(start) < 500) {
    QCoreApplication::processEvents();
    const auto now = std::chrono::steady_clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - turn).count());
    turn = now;
  }
  return longest;
}

/// The peak resident memory is counted afresh from here on.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// The peak resident memory since the last reset, in megabytes.
double peakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

/// The counters every case reports.
void reportPauseAndMemory(benchmark::State& s, double longestPause) {
  s.counters["chars"] = bench().edit().textLength();
  s.counters["longest_pause_ms"] = longestPause;
  s.counters["peak_rss_mb"] = peakMemoryMegabytes();
}

/// Times `action` with the window painted after it, and then `after` if given; `setup` runs
/// first with the clock paused, on a freshly loaded and painted document. The longest pause is
/// the action to its paint, or a turn of the event loop afterwards, the clock paused, until the
/// editor and an open preview are laid out.
/// An action that turns the event loop itself, waiting for the layout or another thread: its
/// length is no pause, and only the turns after it count.
enum class Waits { No, InTheEventLoop };

void measure(benchmark::State& s, const Step& setup, const Step& action, const Step& after = {},
             Waits waits = Waits::No) {
  Bench& b = bench();
  b.use(static_cast<int>(s.range(0)));
  resetPeakMemory();
  double longest = 0;
  for (auto _ : s) {
    s.PauseTiming();
    b.load();
    setup(b);
    b.paint();
    s.ResumeTiming();
    b.heldFor = 0;
    const auto start = std::chrono::steady_clock::now();
    action(b);
    b.paint();
    longest = std::max(longest, waits == Waits::No ? millisecondsSince(start) : b.heldFor);
    if (after) after(b);
    s.PauseTiming();
    longest = std::max(longest, longestTurnAfter(*b.edit().document()));
    if (auto* preview = qobject_cast<app::PhonePreview*>(b.preview()))
      longest = std::max(longest, longestTurnAfter(*preview->browser()->document()));
    s.ResumeTiming();
  }
  reportPauseAndMemory(s, longest);
}

void BM_LoadDocument(benchmark::State& s) {
  Bench& b = bench();
  b.use(static_cast<int>(s.range(0)));
  resetPeakMemory();
  double longest = 0;
  for (auto _ : s) {
    const auto start = std::chrono::steady_clock::now();
    b.load();
    b.paint();
    longest = std::max(longest, millisecondsSince(start));
    s.PauseTiming();
    longest = std::max(longest, longestTurnUntilLaidOut(*b.edit().document()));
    s.ResumeTiming();
  }
  reportPauseAndMemory(s, longest);
}

/// After `action`, the layout of `shown`'s document goes on between events until it reaches
/// the end (counted in the time column); the counter longest_pause_ms is the longest turn.
void measureLongestPause(benchmark::State& s, const Step& setup, const Step& action,
                         const std::function<const QTextDocument&(Bench&)>& shown) {
  double longest = 0;
  measure(s, setup, action,
          [&](Bench& b) { longest = std::max(longest, longestTurnUntilLaidOut(shown(b))); });
  s.counters["longest_pause_ms"] = longest;
}

/// The check of the editor's spelling, once the dictionaries are there.
SpellHighlighter& spelling(Bench& b) {
  auto& highlighter = *b.form->findChild<SpellHighlighter*>();
  while (!highlighter.checker()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return highlighter;
}

/// A novel's worth of words that are each new to the checker: made of syllables, most of them
/// no Russian word, a dozen to a paragraph.
std::string novelOfNewWords(int length) {
  static const char* const syllables[] = {"ба", "ве", "го", "ду", "жи", "зо", "ки", "ла", "ме", "но",
                                          "пу", "ры", "са", "ти", "фе", "хо", "це", "чу", "ша", "щё",
                                          "юн", "як", "ор", "ис", "ат", "ем", "ул", "ян", "ог", "ив"};
  std::string text;
  unsigned seed = 54321;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int words = 1; static_cast<int>(text.size()) < length; ++words) {
    std::string word;
    for (unsigned n = 2 + next() % 4; n > 0; --n) word += syllables[next() % std::size(syllables)];
    text += codec::cp1251::fromUtf8(word);
    text += words % 12 == 0 ? "\r\n" : " ";
  }
  return text;
}

/// Loads the document with the clock paused (its own pause is BM_LoadDocument's), then turns the
/// event loop until the spelling is checked and the text laid out to the end; longest_pause_ms is
/// the longest turn meanwhile, dictionary_load_ms what loading the dictionaries took on their
/// own thread.
void measureSpellCheck(benchmark::State& s, const Step& load) {
  Bench& b = bench();
  b.use(static_cast<int>(s.range(0)));
  SpellHighlighter& highlighter = spelling(b);
  resetPeakMemory();
  double longest = 0;
  for (auto _ : s) {
    s.PauseTiming();
    load(b);
    b.paint();
    s.ResumeTiming();
    auto turn = std::chrono::steady_clock::now();
    while (!highlighter.checkedToEnd() || !SlicedLayout::laidOut(b.edit().document()->lastBlock())) {
      QCoreApplication::processEvents();
      const auto now = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(now - turn).count());
      turn = now;
    }
  }
  reportPauseAndMemory(s, longest);
  s.counters["dictionary_load_ms"] = app::DictionaryLoader::loadMilliseconds();
}

/// An action of the user's; the formatting ones act on the whole document selected first.
struct Action {
  const char* name;
  Step run;
  bool onSelection = true;
};

const std::vector<Action>& formatActions() {
  static const std::vector<Action> actions = {
      {"SelectAll", [](Bench& b) { b.selectAll(); }, false},
      {"Bold", [](Bench& b) { b.click(app::kBoldButton); }},
      {"Underline", [](Bench& b) { b.click(app::kUnderlineButton); }},
      {"SizeLarge", [](Bench& b) { b.choose(app::kSizePicker, 1); }},
      {"SizeMedium", [](Bench& b) { b.choose(app::kSizePicker, 2); }},
      {"SizeSmall", [](Bench& b) { b.choose(app::kSizePicker, 3); }},
      {"TextColour", [](Bench& b) { b.choose(app::kTextColorPicker, 4); }},
      {"Background", [](Bench& b) { b.choose(app::kBackgroundPicker, 12); }},
  };
  return actions;
}

/// Each case at both lengths, with the iterations of its length.
void atBothLengths(const std::string& name, const std::function<void(benchmark::State&)>& run) {
  for (const int length : {kLongText, kNovel})
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->Arg(length)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterationsAt(length));
}

void registerAll() {
  for (const int length : {kLongText, kNovel})
    benchmark::RegisterBenchmark("BM_LoadDocument", BM_LoadDocument)
        ->Arg(length)
        ->Unit(benchmark::kMillisecond);
  auto add = [](const std::string& name, Step setup, Step action, Waits waits = Waits::No) {
    atBothLengths(name,
                  [setup, action, waits](benchmark::State& s) { measure(s, setup, action, {}, waits); });
  };
  for (const Action& a : formatActions()) {
    const Step run = a.run;
    const Step select = [onSelection = a.onSelection](Bench& b) {
      if (onSelection) b.selectAll();
    };
    add(std::string("BM_") + a.name, select, run);
    add(
        std::string("BM_Undo") + a.name,
        [select, run](Bench& b) {
          select(b);
          run(b);
        },
        [](Bench& b) { b.click(app::kUndoButton); });
    add(
        std::string("BM_Redo") + a.name,
        [select, run](Bench& b) {
          select(b);
          run(b);
          b.click(app::kUndoButton);
        },
        [](Bench& b) { b.click(app::kRedoButton); });
  }
  add(
      "BM_OpenPage", [](Bench&) {}, [](Bench& b) { b.click(app::kOpenButton); });
  // Save, until the file is written: the page or book is made and written on a thread of its
  // own, the window's thread answering meanwhile; its longest pause is the click or a turn.
  add(
      "BM_Save", [](Bench&) {}, [](Bench& b) { b.saveAndWait(); }, Waits::InTheEventLoop);
  add(
      "BM_TypeAtStart", [](Bench& b) { b.edit().selectRange(0, 0); },
      [](Bench& b) { b.type(QStringLiteral("ж")); });
  add(
      "BM_TypeAtEnd", [](Bench& b) { b.edit().selectRange(b.edit().textLength(), -1); },
      [](Bench& b) { b.type(QStringLiteral("ж")); });
  add(
      "BM_TypeInTheMiddle",
      [](Bench& b) {
        const int middle = b.edit().textLength() / 2;
        b.edit().selectRange(middle, middle);
      },
      [](Bench& b) { b.type(QStringLiteral("ж")); });
  // Save as an EPUB book: the dialog of its title and author is accepted as it comes.
  add(
      "BM_SaveEpub", [](Bench& b) { b.dialogs->setPage(b.pageName(), QStringLiteral(".epub")); },
      [](Bench& b) {
        QTimer::singleShot(0, [] {
          if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
        });
        b.saveAndWait();
        b.dialogs->setPage(b.pageName());
      },
      Waits::InTheEventLoop);
  // Select All until the status bar shows the line at the caret, which waits for the layout to
  // reach the end of the text: laid out between events while the window answers the user.
  add(
      "BM_SelectAllUntilLineShown", [](Bench&) {},
      [](Bench& b) {
        auto turn = std::chrono::steady_clock::now();
        b.selectAll();
        while (b.form->statusBar()->itemText(2) == QStringLiteral(" Стр.: ")) {
          b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
          turn = std::chrono::steady_clock::now();
          QCoreApplication::processEvents();
        }
        b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
      },
      Waits::InTheEventLoop);
  // The open phone preview catches up once the user pauses in typing: the page exported anew
  // and shown. Typing at the end starts the pause; the action is what runs when it is over, up
  // to the new page shown. The page may be read on another thread: the CPU column is the window
  // thread's share, the time column includes the wait for the other thread.
  const Step typeForPreview = [](Bench& b) {
    if (!b.preview()) b.trigger(app::kPreviewEntry);
    b.edit().selectRange(b.edit().textLength(), -1);
    // A letter unlike the last one, so that the page shown changes each time.
    static bool other = false;
    other = !other;
    b.type(other ? QStringLiteral("ж") : QStringLiteral("ё"));
    b.typedPage = app::currentPage(b.state);
    // What is left to lay out of the page shown before belongs to the pause before.
    if (auto* preview = qobject_cast<app::PhonePreview*>(b.preview()))
      benchmark::DoNotOptimize(preview->browser()->document()->documentLayout()->documentSize());
  };
  const Step previewCatchesUp = [](Bench& b) {
    auto* preview = qobject_cast<app::PhonePreview*>(b.preview());
    auto* pause = preview->findChild<QTimer*>();
    pause->stop();
    const auto start = std::chrono::steady_clock::now();
    QMetaObject::invokeMethod(pause, "timeout", Qt::DirectConnection);
    b.heldFor = std::max(b.heldFor, millisecondsSince(start));
    while (preview->page() != b.typedPage) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    preview->repaint();
  };
  add("BM_PreviewAfterTyping", typeForPreview, previewCatchesUp, Waits::InTheEventLoop);
  // The same, and then the rest of the page laid out: the browser lays out what it does not
  // show in steps between events, on the window's thread.
  add(
      "BM_PreviewLaidOutToEnd", typeForPreview,
      [previewCatchesUp](Bench& b) {
        previewCatchesUp(b);
        // The whole page laid out at once is the benchmark's own demand, not a pause of the window.
        const auto* preview = qobject_cast<app::PhonePreview*>(b.preview());
        benchmark::DoNotOptimize(preview->browser()->document()->documentLayout()->documentSize());
      },
      Waits::InTheEventLoop);
  // F5 with the preview closed and the text changed since it was last shown, until the new
  // page is shown: a novel's page is made and read on the preview's own thread.
  add(
      "BM_OpenPreview",
      [](Bench& b) {
        if (QWidget* preview = b.preview()) preview->close();
        b.edit().selectRange(b.edit().textLength(), -1);
        // Three letters in turn: the page differs from the one shown before, whichever it was.
        static int turn = 0;
        b.type(QString(QStringLiteral("южё")[turn++ % 3]));
        b.typedPage = app::currentPage(b.state);
      },
      [](Bench& b) {
        auto turn = std::chrono::steady_clock::now();
        b.trigger(app::kPreviewEntry);
        auto* preview = qobject_cast<app::PhonePreview*>(b.preview());
        while (preview->page() != b.typedPage) {
          b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
          turn = std::chrono::steady_clock::now();
          QCoreApplication::processEvents();
        }
        b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
        preview->repaint();
      },
      Waits::InTheEventLoop);
  const auto addPause = [](const std::string& name, Step setup, Step action,
                           std::function<const QTextDocument&(Bench&)> shown) {
    atBothLengths(
        name, [setup, action, shown](benchmark::State& s) { measureLongestPause(s, setup, action, shown); });
  };
  // The editor and the preview lay a long text out between events: the window answers meanwhile.
  addPause(
      "BM_LoadLongestPause", [](Bench&) {}, [](Bench& b) { b.load(); },
      [](Bench& b) -> const QTextDocument& { return *b.edit().document(); });
  addPause(
      "BM_BoldLongestPause", [](Bench& b) { b.selectAll(); }, [](Bench& b) { b.click(app::kBoldButton); },
      [](Bench& b) -> const QTextDocument& { return *b.edit().document(); });
  addPause("BM_PreviewLongestPause", typeForPreview, previewCatchesUp, [](Bench& b) -> const QTextDocument& {
    return *qobject_cast<app::PhonePreview*>(b.preview())->browser()->document();
  });
  // Find: the needle typed letter by letter, each letter counting the matches in the whole text
  // and selecting the first; then Enter to the next, and Shift+F3 from the start round to the
  // last match, at the end of the text.
  add(
      "BM_FindAsTyped", [](Bench& b) { b.openFindBar(false); },
      [](Bench& b) { Bench::typeInto(b.field(app::kFindField), QStringLiteral("мир")); });
  const Step needleTyped = [](Bench& b) {
    b.openFindBar(false);
    Bench::typeInto(b.field(app::kFindField), QStringLiteral("мир"));
  };
  add("BM_FindNext", needleTyped,
      [](Bench& b) { Bench::pressKey(b.field(app::kFindField), Qt::Key_Return); });
  add(
      "BM_FindPreviousRoundToTheEnd",
      [needleTyped](Bench& b) {
        needleTyped(b);
        b.edit().selectRange(0, 0);
      },
      [](Bench& b) {
        // Until the match is selected: the layout heads there between events.
        auto turn = std::chrono::steady_clock::now();
        b.form->findBar()->findNext(true);
        while (b.edit().selectedRange().first == 0) {
          b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
          turn = std::chrono::steady_clock::now();
          QCoreApplication::processEvents();
        }
        b.heldFor = std::max(b.heldFor, millisecondsSince(turn));
      },
      Waits::InTheEventLoop);
  // Replace all of a common word ("на", about one word in twenty) with a longer one.
  const Step replaceTyped = [](Bench& b) {
    b.openFindBar(true);
    Bench::typeInto(b.field(app::kFindField), QStringLiteral("на"));
    b.field(app::kReplaceField)->setText(QStringLiteral("около"));
  };
  add("BM_ReplaceAll", replaceTyped, [](Bench& b) { b.click(app::kReplaceAllButton); });
  add(
      "BM_UndoReplaceAll",
      [replaceTyped](Bench& b) {
        replaceTyped(b);
        b.click(app::kReplaceAllButton);
      },
      [](Bench& b) { b.click(app::kUndoButton); });
  // The view zoomed in and back: the text laid out anew for the new sizes, in steps.
  add(
      "BM_ZoomIn", [](Bench& b) { b.edit().setZoom(100); }, [](Bench& b) { app::zoomViewBy(b.state, 1); });
  // The view shows the end of the document with the caret still at its start; the click puts
  // the caret on the last line.
  add(
      "BM_ClickLastLine",
      [](Bench& b) {
        // A novel is laid out in slices after its load: the user scrolls to its end once it is.
        longestTurnUntilLaidOut(*b.edit().document());
        b.edit().selectRange(0, 0);
        QScrollBar* bar = b.edit().verticalScrollBar();
        bar->setValue(bar->maximum());
      },
      [](Bench& b) {
        QTextCursor end(b.edit().document());
        end.movePosition(QTextCursor::End);
        b.clickAt(b.edit().cursorRect(end).center());
      });
  // Spelling checked between events to the end of the text: the bench document's few words, and
  // a novel of words each new to the checker.
  atBothLengths("BM_SpellCheckToEnd",
                [](benchmark::State& s) { measureSpellCheck(s, [](Bench& b) { b.load(); }); });
  benchmark::RegisterBenchmark("BM_SpellCheckNewWordsToEnd",
                               [](benchmark::State& s) {
                                 static const std::string text = novelOfNewWords(kNovel);
                                 measureSpellCheck(s, [](Bench& b) { streamInPlainText(b.edit(), text); });
                               })
      ->Arg(kNovel)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  // Settings of its own: a zoom or a page kind it stores must neither reach the user's nor
  // come from them, since they change what every case lays out.
  char settingsFolder[] = "/tmp/app_bench_settings-XXXXXX";
  if (::mkdtemp(settingsFolder) == nullptr) return 1;
  ::setenv("XDG_CONFIG_HOME", settingsFolder, 1);
  QApplication application(argc, argv);
  theBench = std::make_unique<Bench>();
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theBench.reset();
  std::filesystem::remove_all(settingsFolder);
  return 0;
}
