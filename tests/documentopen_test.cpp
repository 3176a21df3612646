// Opening each format the readers take through the real window, as a user opens it.

#include "documentcommands.h"
#include "documentfile.h"
#include "encodingmenu.h"
#include "pagecommand.h"
#include "userwindow.h"
#include "testdata.h"

#include <QDirIterator>
#include <QFile>

namespace {

using testwin::readBytes;
using testwin::UserWindow;
using testwin::writeBytes;

const QString kReaders = QStringLiteral(LECTOREL_TEST_DATA "/readers/");
const QString kConvert = QStringLiteral(LECTOREL_TEST_DATA "/convert/");

// Each test gets a window of its own, whose program folder, prog, lies apart from the files the
// test writes beside it. The base SetUp runs first, since root and path belong to the base and are
// used right after.
class DocumentOpenTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    QDir(root.path()).mkpath(QStringLiteral("prog"));
    w = std::make_unique<UserWindow>(path(QStringLiteral("prog")));
  }

  // Both answers are queued before the click, because the scripted dialog takes them while the
  // click is handled. Choice 0 leaves the encoding to be detected.
  void open(const QString& file, int encodingChoice = 0) {
    w->dialogs->openAnswers = {file};
    w->dialogs->openChoices = {encodingChoice};
    w->click(app::kOpenButton);
  }

  // The entry of «Открыть в кодировке» for an encoding, as the menu shows it when it opens.
  QAction* encodingEntry(const QString& name) {
    auto* menu = w->form->findChild<app::EncodingMenu*>();
    if (!menu) return nullptr;
    // Check marks are brought up to date here, so an entry must be fetched again after each
    // opening; its state from an earlier call may be stale.
    menu->showCurrent();
    for (QAction* entry : menu->actions())
      if (entry->text() == name) return entry;
    return nullptr;
  }

  // The document the converter reads from a file, lines kept as the window keeps them.
  doc::Document convertersDocument(const QString& file) {
    // Uses the window's own settings, so a difference in the result comes from the reading and not
    // from the options. std::get throws for a refused file, so this serves for files that are
    // expected to open.
    const readers::ReadOutcome read =
        cli::documentOfInput(file.toStdString(), readBytes(file), w->state.settings);
    return std::get<readers::ReadResult>(read).document;
  }

  std::unique_ptr<UserWindow> w;
};

TEST_F(DocumentOpenTest, APlainTextShowsItsEncodingAndOpensAgainInAnother) {
  const QString file = kReaders + QStringLiteral("koi8-r.txt");
  open(file);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  EXPECT_EQ(w->status(1), file);
  EXPECT_EQ(w->status(app::kEncodingItem), QStringLiteral("KOI8-R"));
  EXPECT_EQ(w->editor().content(), convertersDocument(file));
  QAction* koi8 = encodingEntry(QStringLiteral("KOI8-R"));
  ASSERT_NE(koi8, nullptr);
  EXPECT_TRUE(koi8->isChecked());
  EXPECT_TRUE(w->get<QAction>(app::kOpenInEncodingEntry)->isEnabled());

  // Unsaved changes are asked about first, as Open asks; Cancel keeps everything.
  QTest::keyClicks(&w->editor(), QStringLiteral("x"));
  // Cancel must stop the second reading before it changes anything: one question, and the encoding
  // as it was.
  w->dialogs->answers = {tk::Answer::Cancel};
  encodingEntry(QStringLiteral("Windows-1251"))->trigger();
  ASSERT_EQ(w->dialogs->questions.size(), 1);
  EXPECT_EQ(w->status(app::kEncodingItem), QStringLiteral("KOI8-R"));

  // No drops the typed "x" and reads the same path anew, so the text matches the converter's when
  // told Windows-1251, and the document counts as unmodified.
  w->dialogs->answers = {tk::Answer::No};
  encodingEntry(QStringLiteral("Windows-1251"))->trigger();
  EXPECT_EQ(w->status(app::kEncodingItem), QStringLiteral("Windows-1251"));
  EXPECT_EQ(w->status(1), file);
  cli::InputOptions asWindows;
  asWindows.encoding = codec::TextEncoding::Windows1251;
  const readers::ReadOutcome read =
      cli::documentOfInput(file.toStdString(), readBytes(file), w->state.settings, asWindows);
  EXPECT_EQ(w->editor().content(), std::get<readers::ReadResult>(read).document);
  EXPECT_TRUE(encodingEntry(QStringLiteral("Windows-1251"))->isChecked());
  EXPECT_FALSE(encodingEntry(QStringLiteral("KOI8-R"))->isChecked());
  EXPECT_FALSE(w->editor().document()->isModified());
}

TEST_F(DocumentOpenTest, TheOpenDialogsEncodingReadsAPlainText) {
  ASSERT_FALSE(w->dialogs->calls.size());
  const QString file = kReaders + QStringLiteral("koi8-r.txt");
  // An index into the dialog's choices, where 0 is automatic detection: 1 is UTF-8, 2 UTF-16LE, 3
  // UTF-16BE and 4 Windows-1251. The list is checked below, so a changed order is reported there
  // and not just as a wrong encoding.
  const int windows1251 = 4;
  open(file, windows1251);
  ASSERT_EQ(w->dialogs->calls.size(), 1u);
  const QStringList& choices = w->dialogs->calls[0].choices;
  ASSERT_GT(choices.size(), windows1251);
  EXPECT_EQ(choices[0], QStringLiteral("Кодировка: Определить автоматически"));
  EXPECT_EQ(choices.mid(1, 4), (QStringList{QStringLiteral("UTF-8"), QStringLiteral("UTF-16LE"),
                                            QStringLiteral("UTF-16BE"), QStringLiteral("Windows-1251")}));
  EXPECT_EQ(w->status(app::kEncodingItem), QStringLiteral("Windows-1251"));
}

TEST_F(DocumentOpenTest, BooksAndDocumentsOpenWithNoEncodingShown) {
  for (const char* name : {"story.fb2", "epub3.epub", "story.docx", "story.odt", "saved-page.html"}) {
    SCOPED_TRACE(name);
    const QString file = kReaders + QString::fromUtf8(name);
    open(file);
    EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
    EXPECT_EQ(w->editor().content(), convertersDocument(file));
    EXPECT_EQ(w->status(app::kEncodingItem), QString());
    EXPECT_EQ(w->form->statusBar()->itemRect(app::kEncodingItem).width(), -2) << "hidden";
    // Looking up the entry also refreshes the menu, before the check that the entry leading to it
    // is disabled.
    ASSERT_NE(encodingEntry(QStringLiteral("UTF-8")), nullptr);
    EXPECT_FALSE(w->get<QAction>(app::kOpenInEncodingEntry)->isEnabled());
  }
}

TEST_F(DocumentOpenTest, WhatReadingMendedIsNotedUntilTheNextAction) {
  const QString file = path(QStringLiteral("mended.rtf"));
  writeBytes(file, "{\\rtf1\\ansi Broken} brace}");
  open(file);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  EXPECT_EQ(w->status(1), file) << "text after the document's group is no repair";

  // A closing brace missing at the end, and one too many inside a text without a header.
  const QString cut = path(QStringLiteral("cut.rtf"));
  // Two groups open and one closes, so the file ends inside the document's group. The text is kept
  // whole, and the note takes the place of the path in the status bar while documentPath already
  // names the file.
  writeBytes(cut, "{\\rtf1\\ansi Broken {\\b bold}");
  open(cut);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  EXPECT_EQ(w->status(1), QStringLiteral("Файл исправлен при чтении: файл обрывается на середине"));
  EXPECT_EQ(w->state.documentPath, cut.toStdString());
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("Broken bold"));
  w->clickAt(2);
  EXPECT_EQ(w->status(1), cut);

  const QString braces = path(QStringLiteral("braces.rtf"));
  // Both closing braces lack an opening one, hence the 2 in the note.
  writeBytes(braces, "a}b}c");
  open(braces);
  EXPECT_EQ(w->status(1), QStringLiteral("Файл исправлен при чтении: лишних закрывающих скобок: 2"));
  QTest::keyClick(&w->editor(), Qt::Key_End);
  EXPECT_EQ(w->status(1), braces);
  // Opening the same file again brings the note back, so that the button has something to clear.
  open(cut);
  w->click(app::kBoldButton);
  EXPECT_EQ(w->status(1), cut) << "a toolbar button is an action too";

  // What a document's reader left out or moved, all in one note.
  open(kReaders + QStringLiteral("story.docx"));
  EXPECT_EQ(w->status(1),
            QStringLiteral("Рисунки не сохраняются; Таблицы стали текстом; Сноски перенесены в конец"));
  open(kReaders + QStringLiteral("broken-markup.docx"));
  EXPECT_EQ(w->status(1), QStringLiteral("Разметка повреждена: прочитано, что удалось"));
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
}

TEST_F(DocumentOpenTest, ABooksOwnTitleAndAuthorAreKeptForTheNextBook) {
  open(kReaders + QStringLiteral("story.fb2"));
  const readers::ReadOutcome read =
      readers::readDocumentFile((kReaders + QStringLiteral("story.fb2")).toStdString(),
                                readBytes(kReaders + QStringLiteral("story.fb2")), w->state.settings);
  EXPECT_EQ(w->state.documentBook, std::get<readers::ReadResult>(read).book);
  // Without this, two empty books would compare equal and prove nothing.
  EXPECT_FALSE(w->state.documentBook.title.empty());
  w->click(app::kNewButton);
  EXPECT_EQ(w->state.documentBook, readers::BookInfo{});
}

// Whatever file the window opens, it has the document the converter reads from it, or it is
// refused as the converter refuses it and the document stays.
TEST_F(DocumentOpenTest, TheWindowAndTheConverterAgreeOnEveryFixture) {
  QStringList files;
  for (const QString& folder : {kReaders, kConvert}) {
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) files << it.next();
  }
  // A directory is listed in no fixed order; sorting makes the sequence of openings, and so the
  // document each file replaces, the same on every run.
  files.sort();
  // Guards against a wrong data path: with no files the loop would pass without checking anything.
  ASSERT_GT(files.size(), 20);
  for (const QString& file : files) {
    if (file.endsWith(QStringLiteral(".py")) || file.endsWith(QStringLiteral(".sh"))) continue;
    SCOPED_TRACE(file.toStdString());
    // What the previous file left in the editor, which a refusal must not touch.
    const doc::Document before = w->editor().content();
    const readers::ReadOutcome read =
        cli::documentOfInput(file.toStdString(), readBytes(file), w->state.settings);
    open(file);
    if (std::holds_alternative<readers::ReadError>(read)) {
      EXPECT_EQ(w->dialogs->boxes.size(), 1);
      EXPECT_EQ(w->editor().content(), before);
    } else {
      EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
      EXPECT_EQ(w->editor().content(), std::get<readers::ReadResult>(read).document);
      EXPECT_EQ(w->state.documentPath, file.toStdString());
    }
    // The boxes pile up across openings, so the box of a refused file would otherwise fail the
    // next one.
    w->dialogs->boxes.clear();
  }
}

}  // namespace
