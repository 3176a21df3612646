// Run offscreen: QT_QPA_PLATFORM=offscreen app_bench
//
// Every action a user takes in the window, on a document at the text limit, in the shown window
// at its own size: each iteration ends with the window painted, so layout and painting count.
// BM_LoadDocument, streaming the same document in, is the yardstick for the others.
#include "appstate.h"
#include "controlnames.h"
#include "cp1251.h"
#include "form.h"
#include "richedit.h"
#include "slicedlayout.h"
#include "startup.h"
#include "statusbar.h"
#include "editorfiles.h"
#include "streamops.h"
#include "mainwindow.h"
#include "phonepageactions.h"
#include "phonepreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using benchfiles::loadPlainFile;
using benchfiles::loadRtfFile;
using benchfiles::saveRtfFile;

constexpr int kLength = RichEdit::kTextLimit;
// Each iteration loads the document afresh while the clock is paused; a few give steady figures.
constexpr int kIterations = 5;

/// Dialogs that always pick one page, for opening and for saving; nothing else is asked.
class FixedDialogs : public tk::Dialogs {
public:
  explicit FixedDialogs(QString page) : page_(std::move(page)) {}
  void showStopBox(const QString& text, const QString&, bool) override { qFatal("%s", qPrintable(text)); }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::Yes; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString&) override {
    return page_ + QStringLiteral(".htm");
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                           const QString&) override {
    return page_ + QStringLiteral(".txt");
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
  std::unique_ptr<app::MainWindow> form;
  std::string documentRtf;
  /// The page the preview is to show once the user pauses.
  std::string typedPage;

  Bench() {
    QDir::setCurrent(folder.path());
    app::initSettings(state.settings, state.window,
                      (folder.path() + QStringLiteral("/lectorel")).toStdString());
    state.kit.setDialogs(std::make_unique<FixedDialogs>(folder.filePath(QStringLiteral("page"))));
    form = std::make_unique<app::MainWindow>(state);
    form->activate();
    documentRtf = folder.filePath(QStringLiteral("document.rtf")).toStdString();
    writeDocument();
    // The page that Open reads back.
    load();
    click(app::kSaveButton);
  }

  void writeDocument() {
    static const char* const words[] = {"привет",   "мир",      "текст",       "для",   "чтения", "на",
                                        "телефоне", "страница", "жёлтый",      "съешь", "же",     "ещё",
                                        "этих",     "мягких",   "французских", "булок", "да",     "выпей",
                                        "чаю",      "world",    "Lectorel",    "2026"};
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
      if (style == 0)
        rtf += "\\b " + bytes + "\\b0 ";
      else if (style == 1)
        rtf += "\\ul " + bytes + "\\ulnone ";
      else
        rtf += bytes;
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
    loadRtfFile(*state.editor, source);
    saveRtfFile(*state.editor, documentRtf);
  }

  RichEdit& edit() { return *state.editor; }
  void load() { loadRtfFile(edit(), documentRtf); }

  /// What the screen shows once the event at hand is handled: posted events delivered, the
  /// window painted.
  void paint() {
    QCoreApplication::sendPostedEvents();
    form->repaint();
  }

  void click(QStringView button) { form->findChild<QAbstractButton*>(button.toString())->click(); }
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
  void type(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&edit(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(&edit(), &release);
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

/// Times `action` with the window painted after it, and then `after` if given; `setup` runs
/// first with the clock paused, on a freshly loaded and painted document.
void measure(benchmark::State& s, const Step& setup, const Step& action, const Step& after = {}) {
  Bench& b = bench();
  for (auto _ : s) {
    s.PauseTiming();
    b.load();
    setup(b);
    b.paint();
    s.ResumeTiming();
    action(b);
    b.paint();
    if (after) after(b);
  }
  s.counters["chars"] = b.edit().textLength();
}

void BM_LoadDocument(benchmark::State& s) {
  Bench& b = bench();
  for (auto _ : s) {
    b.load();
    b.paint();
  }
  s.counters["chars"] = b.edit().textLength();
}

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

/// After `action`, the layout of `shown`'s document goes on between events until it reaches
/// the end (counted in the time column); the counter longest_pause_ms is the longest turn.
void measureLongestPause(benchmark::State& s, const Step& setup, const Step& action,
                         const std::function<const QTextDocument&(Bench&)>& shown) {
  double longest = 0;
  measure(s, setup, action,
          [&](Bench& b) { longest = std::max(longest, longestTurnUntilLaidOut(shown(b))); });
  s.counters["longest_pause_ms"] = longest;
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

void registerAll() {
  benchmark::RegisterBenchmark("BM_LoadDocument", BM_LoadDocument)->Unit(benchmark::kMillisecond);
  auto add = [](const std::string& name, Step setup, Step action) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [setup, action](benchmark::State& s) { measure(s, setup, action); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kIterations);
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
  add(
      "BM_Save", [](Bench&) {}, [](Bench& b) { b.click(app::kSaveButton); });
  add(
      "BM_TypeAtStart", [](Bench& b) { b.edit().selectRange(0, 0); },
      [](Bench& b) { b.type(QStringLiteral("ж")); });
  add(
      "BM_TypeAtEnd", [](Bench& b) { b.edit().selectRange(b.edit().textLength(), -1); },
      [](Bench& b) { b.type(QStringLiteral("ж")); });
  // Select All until the status bar shows the line at the caret, which waits for the layout to
  // reach the end of the text: laid out between events while the window answers the user.
  add(
      "BM_SelectAllUntilLineShown", [](Bench&) {},
      [](Bench& b) {
        b.selectAll();
        while (b.form->statusBar()->itemText(2) == QStringLiteral(" Стр.: "))
          QCoreApplication::processEvents();
      });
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
    QMetaObject::invokeMethod(pause, "timeout", Qt::DirectConnection);
    while (preview->page() != b.typedPage) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    preview->repaint();
  };
  add("BM_PreviewAfterTyping", typeForPreview, previewCatchesUp);
  // The same, and then the rest of the page laid out: the browser lays out what it does not
  // show in steps between events, on the window's thread.
  add("BM_PreviewLaidOutToEnd", typeForPreview, [previewCatchesUp](Bench& b) {
    previewCatchesUp(b);
    const auto* preview = qobject_cast<app::PhonePreview*>(b.preview());
    benchmark::DoNotOptimize(preview->browser()->document()->documentLayout()->documentSize());
  });
  const auto addPause = [](const std::string& name, Step setup, Step action,
                           std::function<const QTextDocument&(Bench&)> shown) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [setup, action, shown](benchmark::State& s) { measureLongestPause(s, setup, action, shown); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kIterations);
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
  // The view shows the end of the document with the caret still at its start; the click puts
  // the caret on the last line.
  add(
      "BM_ClickLastLine",
      [](Bench& b) {
        b.edit().selectRange(0, 0);
        QScrollBar* bar = b.edit().verticalScrollBar();
        bar->setValue(bar->maximum());
      },
      [](Bench& b) {
        QTextCursor end(b.edit().document());
        end.movePosition(QTextCursor::End);
        b.clickAt(b.edit().cursorRect(end).center());
      });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  theBench = std::make_unique<Bench>();
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  theBench.reset();
  return 0;
}
