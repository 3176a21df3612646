/*
 * Drives the editor window as a user would, through Open, Save, New and Close, and checks the
 * files, the text, the status bar and the messages that result. The dialogs are scripted: a test
 * loads openAnswers, saveAnswers or answers before the click that needs them, then reads what was
 * recorded in calls, boxes and questions. An empty path stands for a cancelled dialog. Files live
 * under a fresh root, with the program's folder in prog and the user's texts in docs, so whatever
 * must be there at start has to be made before start() is called.
 */
#include "documentcommands.h"

#include "booksave.h"
#include "charformatops.h"
#include "documentfile.h"
#include "documentpath.h"
#include "qtdialogs.h"
#include "richedit.h"
#include "richeditops.h"
#include "userwindow.h"
#include "testdata.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using testwin::readBytes;
using testwin::UserWindow;
using testwin::writeBytes;

// LECTOREL_TEST_DATA must expand to a string literal, because it is joined with "/app/" at compile
// time.
const QString kData = QStringLiteral(LECTOREL_TEST_DATA "/app/");

// Gives the tests a program folder, a folder of documents and one story to open. The story is a
// copy, so saving beside it leaves the test data alone.
class DocumentCommandsTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    // The base goes first, since the folders below are made under its root.
    InFreshFolder::SetUp();
    QDir(root.path()).mkpath(QStringLiteral("prog"));
    QDir(root.path()).mkpath(QStringLiteral("docs"));
    story = path(QStringLiteral("docs/story.txt"));
    // A fatal failure here keeps the test body from running without its story.
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("story.txt"), story));
  }
  // Makes a new window on the same program folder at each call. Windows share nothing here but the
  // files on disk, which lets a test save in one and reopen in another.
  std::unique_ptr<UserWindow> start() { return std::make_unique<UserWindow>(path(QStringLiteral("prog"))); }

  // The user's session: open the story, make one word bold and large, colour the text and the
  // background, and save under the suggested name.
  void formatAndSave(UserWindow& w) {
    w.dialogs->openAnswers = {story};
    w.click(app::kOpenButton);
    const int word = static_cast<int>(w.editor().toPlainText().indexOf(QStringLiteral("Жирное")));
    // ASSERT in a helper returns from the helper alone; the calling test goes on and fails at its
    // own checks.
    ASSERT_GE(word, 0);
    // The word has six letters. The selection is confirmed before the formatting, since bold and
    // size must land on this word and nothing else.
    w.dragSelect(word, word + 6);
    ASSERT_EQ(selectionRange(w.editor()), (SelRange{word, word + 6}));
    w.click(app::kBoldButton);
    // Entry 1 is size 12, which the reopened page is expected to show for this word; the text
    // around it stays at 9.
    w.choose(app::kSizePicker, 1);
    // Entry 10 is red (255, 0, 0) and entry 12 below is orange (255, 128, 0). The colour goes to
    // the whole text although one word is selected: the reopened page has its first letters red
    // too.
    w.choose(app::kTextColorPicker, 10);
    w.choose(app::kBackgroundPicker, 12);
    // The answer is still story.txt; the page is written as story.htm and the text file stays.
    w.dialogs->saveAnswers = {story};
    w.click(app::kSaveButton);
  }

  QString story;
};

// The program's folder is no place of the user's: without the default document the window
// starts a new document in the documents folder, and Save goes there.
TEST_F(DocumentCommandsTest, WithoutTheDefaultDocumentANewDocumentStartsInTheDocumentsFolder) {
  // Has to exist before the window starts. Where it is missing, new documents go to the root
  // instead, as the tests of New show.
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Documents")));
  auto w = start();
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  // The new document carries the bare name; the .htm ending appears in the Save dialog's
  // suggestion and on the written file.
  EXPECT_EQ(w->status(1), path(QStringLiteral("Documents/noname")));
  EXPECT_EQ(w->state.documentPath, path(QStringLiteral("Documents/noname")).toStdString());
  EXPECT_EQ(w->status(2), QStringLiteral(" Стр.: 1"));
  EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: 1"));
  QTest::keyClicks(&w->editor(), QStringLiteral("abc"));
  w->dialogs->saveAnswers = {path(QStringLiteral("Documents/noname"))};
  w->click(app::kSaveButton);
  ASSERT_EQ(w->dialogs->calls.size(), 1u);
  EXPECT_EQ(w->dialogs->calls[0].folder, path(QStringLiteral("Documents")));
  EXPECT_EQ(w->dialogs->calls[0].fileName, QStringLiteral("noname.htm"));
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("Documents/noname.htm"))));
  EXPECT_TRUE(QDir(path(QStringLiteral("prog"))).isEmpty()) << "nothing in the program's folder";
}

TEST_F(DocumentCommandsTest, ADefaultDocumentThatCannotBeReadAtStartIsReported) {
  // A folder under the default document's name exists and yet cannot be read as a file, whatever
  // rights the test runs with.
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("prog/lectorel.txt")));
  auto w = start();
  ASSERT_EQ(w->dialogs->boxes.size(), 1);
  EXPECT_EQ(w->dialogs->boxes[0], QStringLiteral("Внимание|Не удалось прочитать файл\n") +
                                      path(QStringLiteral("prog/lectorel.txt")) +
                                      QStringLiteral("\nЭто папка, а не файл"));
  // The failed load must not count as an edit of the new document.
  EXPECT_FALSE(w->editor().document()->isModified());
}

TEST_F(DocumentCommandsTest, TheDefaultDocumentOpensAtStart) {
  // Copied before start(), because the default document is looked for while the window is being
  // made.
  ASSERT_TRUE(QFile::copy(story, path(QStringLiteral("prog/lectorel.txt"))));
  auto w = start();
  EXPECT_TRUE(w->editor().toPlainText().startsWith(QStringLiteral("Лекторел готовит тексты\n")));
  EXPECT_FALSE(w->editor().document()->isModified());
}

TEST_F(DocumentCommandsTest, OpenFormatAndSaveWritesTheGoldenPage) {
  auto w = start();
  formatAndSave(*w);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  // One Open and one Save, recorded in the order of the clicks.
  ASSERT_EQ(w->dialogs->calls.size(), 2u);
  const testwin::DialogCall& open = w->dialogs->calls[0];
  EXPECT_EQ(open.title, QStringLiteral("Выбор файла"));
  // Pages go by one name in both dialogs; Open takes every format the readers know, and any file.
  EXPECT_EQ(
      tk::QtDialogs::filterString(open.filters),
      QStringLiteral("Все тексты и книги (*.txt *.htm *.rtf *.fb2 *.fb2.zip *.epub *.docx *.odt *.html "
                     "*.xhtml);;Текстовые файлы (*.txt);;Страница для телефона (*.htm);;RTF (*.rtf);;"
                     "FictionBook (*.fb2 *.fb2.zip);;EPUB (*.epub);;Word (*.docx);;OpenDocument (*.odt);;"
                     "Веб-страницы (*.html *.htm *.xhtml);;Все файлы (*)"));
  const testwin::DialogCall& save = w->dialogs->calls[1];
  EXPECT_EQ(save.title, QStringLiteral("Сохранение файла"));
  EXPECT_EQ(
      tk::QtDialogs::filterString(save.filters),
      QStringLiteral("Страница для телефона (*.htm);;Страница для смартфона (*.htm);;Книга FB2 (*.fb2);;"
                     "Книга EPUB (*.epub)"));
  EXPECT_EQ(save.type, 0u) << "the document's own kind of page first";
  EXPECT_EQ(save.folder, path(QStringLiteral("docs")));
  EXPECT_EQ(save.fileName, QStringLiteral("story.htm"));
  EXPECT_TRUE(save.keepCurrentDirectory);

  const std::string page = readBytes(path(QStringLiteral("docs/story.htm")));
  EXPECT_TRUE(lectorel::testing::matchesGolden(page, "app/story.htm"));
  // The document is the page now.
  EXPECT_EQ(w->status(1), path(QStringLiteral("docs/story.htm")));
  // The path is held in the state and shown in the status bar; both have to move to the page, or
  // the next Save would go by the old name.
  EXPECT_EQ(w->state.documentPath, path(QStringLiteral("docs/story.htm")).toStdString());
  EXPECT_FALSE(w->editor().document()->isModified());
  // The names come sorted, and the exact list would show a temporary file left beside the page.
  EXPECT_EQ(QDir(path(QStringLiteral("docs"))).entryList(QDir::Files),
            (QStringList{QStringLiteral("story.htm"), QStringLiteral("story.txt")}))
      << "no leftovers";

  // The chosen background shows in the text area, not only in the settings.
  QWidget* area = w->editor().viewport();
  // The pixel sits near the bottom right corner, away from the text that begins at the top left.
  EXPECT_EQ(area->grab().toImage().pixelColor(area->width() - 5, area->height() - 5), QColor(255, 128, 0));
  // Kept as a picture to look at; nothing compares it.
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-formatted.png"));
}

TEST_F(DocumentCommandsTest, AReopenedPageBringsBackFormatsColourAndBackground) {
  {
    // The first window is gone at the end of this block, so what the second one shows can come
    // only from the saved page.
    auto first = start();
    formatAndSave(*first);
  }
  auto w = start();
  w->dialogs->openAnswers = {path(QStringLiteral("docs/story.htm"))};
  w->click(app::kOpenButton);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  RichEdit& edit = w->editor();
  EXPECT_EQ(edit.backColor(), (doc::Color{255, 128, 0}));
  // The colour must reach the settings as well as the editor: showing it alone would let the next
  // Save write another background.
  EXPECT_EQ(w->state.settings.pageBackground, (Rgb{255, 128, 0}))
      << "a later save keeps the page's background";
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 12) << "the picker shows it at once";
  EXPECT_EQ(w->status(1), path(QStringLiteral("docs/story.htm")));
  const int word = static_cast<int>(edit.toPlainText().indexOf(QStringLiteral("Жирное")));
  ASSERT_GE(word, 0);
  // charFormatOf reads the selection, so the bold word and then the plain start of the text are
  // selected in turn.
  edit.selectRange(word, word + 6);
  const FontRecord bold = charFormatOf(edit);
  EXPECT_TRUE(bold.bold);
  EXPECT_EQ(bold.size, 12);
  EXPECT_EQ(bold.color, (doc::Color{255, 0, 0}));
  EXPECT_EQ(uniformAttributes(edit), UniformAttributes{});
  edit.selectRange(0, 5);
  const FontRecord plain = charFormatOf(edit);
  EXPECT_FALSE(plain.bold);
  EXPECT_EQ(plain.size, 9);
  EXPECT_EQ(plain.color, (doc::Color{255, 0, 0}));
  // The picker follows the current selection: the first five letters are of size 9, which is entry
  // 2.
  EXPECT_EQ(w->entry(app::kSizePicker), 2);
  EXPECT_EQ(w->entry(app::kTextColorPicker), 10) << "the page's text colour";
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("docs/tmp.rtf"))));
}

TEST_F(DocumentCommandsTest, APageOpenedAndSavedAgainIsWrittenByteForByte) {
  {
    auto first = start();
    formatAndSave(*first);
  }
  const QString page = path(QStringLiteral("docs/story.htm"));
  // Taken before the second window touches the page; both rounds compare with these bytes, not
  // with each other.
  const std::string saved = readBytes(page);
  auto w = start();
  // The second round runs in a window that has already opened and saved the page, so state left
  // over from the first would show as a difference.
  for (int round = 0; round < 2; ++round) {
    w->dialogs->openAnswers = {page};
    w->click(app::kOpenButton);
    w->dialogs->saveAnswers = {page};
    w->click(app::kSaveButton);
    EXPECT_EQ(readBytes(page), saved) << "round " << round;
  }
  EXPECT_TRUE(w->dialogs->questions.isEmpty()) << "its own page is replaced without a question";
  // Equal bytes would prove nothing about the background had the first save lost it; FF8000 is the
  // chosen 255, 128, 0.
  EXPECT_NE(saved.find("bgcolor=\"#FF8000\""), std::string::npos);
}

TEST_F(DocumentCommandsTest, CharactersBeyondTheCodePageSaveAndReopen) {
  const QString text = path(QStringLiteral("docs/arrows.txt"));
  // The arrow, é and the emoji have no Windows-1251 byte, while braces and the backslash have a
  // meaning in RTF. Each has to come through as plain text.
  writeBytes(text, "Стрелка → café 😀 {x} \\b\r\nконец");
  auto w = start();
  w->dialogs->openAnswers = {text};
  w->click(app::kOpenButton);
  w->dialogs->saveAnswers = {text};
  w->click(app::kSaveButton);
  const std::string page = readBytes(path(QStringLiteral("docs/arrows.htm")));
  // Breaks are written as CR LF, and one more follows the last line, which had none in the text
  // file.
  EXPECT_NE(page.find("<pre></big></small>Стрелка → café 😀 {x} \\b\r\nконец\r\n</pre>"), std::string::npos)
      << page;

  w->dialogs->openAnswers = {path(QStringLiteral("docs/arrows.htm"))};
  w->click(app::kOpenButton);
  // The break added at the end of the page must not come back as an extra empty paragraph.
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("Стрелка → café 😀 {x} \\b\nконец"));
}

// Markup typed into the text is text: it stays on the page as a browser shows it and opens again as typed.
TEST_F(DocumentCommandsTest, TypedMarkupSavesAndReopensAsTyped) {
  auto w = start();
  // The window needs its focus in the editor before the keys are sent.
  w->editor().setFocus();
  QTest::keyClicks(&w->editor(), QStringLiteral("Text, a<b & c> "));
  QTest::keyClicks(&w->editor(), QStringLiteral("</pre>&lt;x"));
  const QString typed = w->editor().toPlainText();
  // Confirms what the editor really holds, so a later difference is the fault of saving or opening
  // and not of the typing.
  ASSERT_EQ(typed, QStringLiteral("Text, a<b & c> </pre>&lt;x"));
  const QString text = path(QStringLiteral("docs/typed.txt"));
  w->dialogs->saveAnswers = {text};
  w->click(app::kSaveButton);
  const QString page = path(QStringLiteral("docs/typed.htm"));
  // The ampersand is escaped even where it looks like an entity: typed &lt;x becomes &amp;lt;x.
  // Otherwise it would reopen as <x.
  EXPECT_NE(readBytes(page).find("Text, a&lt;b &amp; c&gt; &lt;/pre&gt;&amp;lt;x\r\n</pre>"),
            std::string::npos)
      << readBytes(page);

  // Empties the editor first; without this the last comparison could pass on the text still
  // standing there.
  w->click(app::kNewButton);
  ASSERT_EQ(w->editor().toPlainText(), QString());
  w->dialogs->openAnswers = {page};
  w->click(app::kOpenButton);
  EXPECT_EQ(w->editor().toPlainText(), typed);
}

TEST_F(DocumentCommandsTest, NewEmptiesTheEditorAndSaveSuggestsNoname) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  w->choose(app::kBackgroundPicker, 12);
  w->click(app::kNewButton);
  EXPECT_EQ(w->editor().toPlainText(), QString());
  // The documents folder is the home here, which has none.
  EXPECT_EQ(w->status(1), path(QStringLiteral("noname")));
  EXPECT_EQ(w->editor().backColor(), (doc::Color{255, 128, 0})) << "New keeps the background";
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 12);
  QTest::keyClicks(&w->editor(), QStringLiteral("abc"));
  w->dialogs->saveAnswers = {path(QStringLiteral("noname"))};
  w->click(app::kSaveButton);
  // The folder suggested is the root, the same one the status bar named after New.
  ASSERT_EQ(w->dialogs->calls.back().folder, root.path());
  EXPECT_EQ(w->dialogs->calls.back().fileName, QStringLiteral("noname.htm"));
  // A name without extension gets a dot, so the page is "noname.htm".
  const std::string page = readBytes(path(QStringLiteral("noname.htm")));
  EXPECT_NE(page.find(" bgcolor=\"#FF8000\" "), std::string::npos) << page;
  EXPECT_NE(page.find("abc"), std::string::npos);
}

// A file the readers refuse is said so, and the document, its path and the status bar stay.
TEST_F(DocumentCommandsTest, ARefusedFileChangesNothing) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  const QString before = w->editor().toPlainText();
  const QString readers = QStringLiteral(LECTOREL_TEST_DATA "/readers/");
  const QString program = path(QStringLiteral("docs/program"));
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  writeBytes(program, std::string("\177ELF\2\1\1\0\0\0", 10));
  const struct {
    QString file;
    QString box;
  } cases[] = {
      {program, QStringLiteral("Это не текстовый файл")},
      {readers + QStringLiteral("not-a-docx.docx"),
       QStringLiteral("Файл повреждён или не дочитан\n") + readers + QStringLiteral("not-a-docx.docx")},
      {readers + QStringLiteral("unsafe.epub"),
       QStringLiteral("Файл ссылается на другие файлы за своими пределами и не открыт\n") + readers +
           QStringLiteral("unsafe.epub")},
      {readers + QStringLiteral("bomb.docx"),
       QStringLiteral("Файл слишком велик\n") + readers +
           QStringLiteral("bomb.docx\nв распакованном виде больше 16 МБ; открываются файлы до 16 МБ")},
  };
  // The cases run in one window that keeps the story open, so each refusal is also checked against
  // what the refusal before it left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    w->dialogs->openAnswers = {c.file};
    w->click(app::kOpenButton);
    // takeLast on an empty list is not allowed, so a missing message has to stop the test here.
    ASSERT_FALSE(w->dialogs->boxes.isEmpty());
    EXPECT_EQ(w->dialogs->boxes.takeLast(), QStringLiteral("Внимание|") + c.box);
    EXPECT_EQ(w->editor().toPlainText(), before);
    EXPECT_EQ(w->status(1), story);
    EXPECT_EQ(w->state.documentPath, story.toStdString());
  }
}

// The rule lectorel-convert uses too: a page under a web page's name in any letter case opens as
// the page; under a text's name it is the text of its markup.
TEST_F(DocumentCommandsTest, AnHtmEndingInAnyLetterCaseMakesAPage) {
  // This window is open before the pages are made; it meets them only as files, while the other
  // window writes the original.
  auto w = start();
  {
    auto saver = start();
    formatAndSave(*saver);
  }
  const std::string page = readBytes(path(QStringLiteral("docs/story.htm")));
  // The flag says whether the name opens as a page. The name myhtm has no dot and still counts, so
  // it is the last letters that decide, not an extension.
  const struct {
    const char* name;
    bool page;
  } cases[] = {{"upper.HTM", true}, {"mixed.Htm", true}, {"story.html", true},
               {"myhtm", true},     {"x.xhtm", true},    {"page.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(path(QStringLiteral("docs/%1").arg(QLatin1String(c.name))), page);
    w->dialogs->openAnswers = {path(QStringLiteral("docs/%1").arg(QLatin1String(c.name)))};
    w->click(app::kOpenButton);
    // The literal <pre> can be seen only when the markup itself was loaded as text, so it must be
    // there exactly when the name is not a page's.
    EXPECT_EQ(w->editor().toPlainText().contains(QStringLiteral("<pre>")), !c.page);
  }
}

TEST_F(DocumentCommandsTest, CancelledDialogsChangeNothing) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  const QString before = w->editor().toPlainText();
  // Opening the story has made its folder the current one by now, as the last check relies on: it
  // finds story.txt there.
  const QString here = QDir::currentPath();
  // The empty string is what the scripted dialog gives for Cancel.
  w->dialogs->openAnswers = {QString()};
  w->click(app::kOpenButton);
  w->dialogs->saveAnswers = {QString()};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->editor().toPlainText(), before);
  EXPECT_EQ(w->status(1), story);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  EXPECT_EQ(QDir::currentPath(), here);
  // A cancelled Save must not leave a page or a working file beside the story.
  EXPECT_EQ(QDir(here).entryList(QDir::Files), QStringList{QStringLiteral("story.txt")});
}

// Faults that would pass in silence are said, and nothing half-done is left.
TEST_F(DocumentCommandsTest, APageThatCannotBeWrittenIsReportedAndTheOldOneSurvives) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  // A folder where the page should go: renaming over it fails whoever runs the test.
  QDir(root.path()).mkpath(QStringLiteral("docs/story.htm"));
  w->dialogs->saveAnswers = {story};
  w->click(app::kSaveButton);
  ASSERT_EQ(w->dialogs->boxes.size(), 1);
  // Checks the message up to the page's name; the reason that follows is left open here and pinned
  // down in the next test.
  EXPECT_TRUE(w->dialogs->boxes[0].startsWith(QStringLiteral("Внимание|Не удалось сохранить страницу\n") +
                                              path(QStringLiteral("docs/story.htm")) + u'\n'))
      << w->dialogs->boxes[0].toStdString();
  // The folder story.htm is not listed among files, so any second name would be a leftover of the
  // failed save.
  EXPECT_EQ(QDir(path(QStringLiteral("docs"))).entryList(QDir::Files),
            QStringList{QStringLiteral("story.txt")});
}

TEST_F(DocumentCommandsTest, ASaveThatCannotWriteSaysWhichFileAndWhy) {
  const QString cannotSave = QStringLiteral("Не удалось сохранить страницу");
  // The chosen path is relative to the root, named is the full path the message must show, and
  // reason is its last line.
  const struct {
    const char* what;
    QString chosen;
    QString named;
    QString reason;
  } cases[] = {
      // The chosen folder is a regular file: no page can be made in it.
      {"folder is a file", QStringLiteral("docs/story.txt/page.htm"),
       path(QStringLiteral("docs/story.txt/page.htm")), QStringLiteral("Not a directory")},
      // A folder that is not there: the page is named, not any working file.
      {"no such folder", QStringLiteral("nowhere/page.htm"), path(QStringLiteral("nowhere/page.htm")),
       QStringLiteral("Нет такого файла или папки")},
      // The name of the page is taken by a folder.
      {"page is a folder", QStringLiteral("busy/page.htm"), path(QStringLiteral("busy/page.htm")),
       QStringLiteral("Это папка, а не файл")},
  };
  // The inner folder keeps page.htm from being empty, so it cannot simply be removed to make room
  // for the page.
  QDir(root.path()).mkpath(QStringLiteral("busy/page.htm/inside"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round starts in the same working directory, whatever the save before it did, and with
    // a new window whose list of boxes is empty.
    QDir::setCurrent(root.path());
    auto w = start();
    w->dialogs->openAnswers = {story};
    w->click(app::kOpenButton);
    // Makes the document modified, so that the failed save can be seen to leave it so. A cleared
    // mark would hide the unsaved work.
    QTest::keyClicks(&w->editor(), QStringLiteral("x"));
    w->dialogs->saveAnswers = {path(c.chosen)};
    w->click(app::kSaveButton);
    EXPECT_EQ(w->dialogs->boxes,
              QStringList{QStringLiteral("Внимание|") + cannotSave + u'\n' + c.named + u'\n' + c.reason});
    EXPECT_TRUE(w->editor().document()->isModified()) << "not saved, still modified";
  }
  EXPECT_TRUE(QDir(path(QStringLiteral("busy"))).entryList(QDir::Files).isEmpty());
}

TEST_F(DocumentCommandsTest, ARemovedCurrentDirectoryStopsNeitherSaveNorOpen) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  QDir(root.path()).mkpath(QStringLiteral("gone"));
  ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("gone"))));
  // Unix lets a process remove the directory it works in. From here relative paths cannot be
  // resolved, so Save and Open have to manage with full ones.
  ASSERT_TRUE(QDir(root.path()).rmdir(QStringLiteral("gone")));
  w->dialogs->saveAnswers = {path(QStringLiteral("docs/story.htm"))};
  w->click(app::kSaveButton);
  // Calls the command directly with a full path, leaving out the dialog.
  app::openDocument(w->state, path(QStringLiteral("docs/story.htm")).toStdString());
  // Back to a directory that exists before the checks and the fixture's end.
  QDir::setCurrent(root.path());
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  EXPECT_NE(readBytes(path(QStringLiteral("docs/story.htm"))).find("Lectorel"), std::string::npos);
  EXPECT_EQ(w->status(1), path(QStringLiteral("docs/story.htm")));
}

// Files of the user's that bear the name of the old working file are never written, read or erased.
TEST_F(DocumentCommandsTest, TheUsersOwnTmpRtfSurvivesOpenSaveAndClose) {
  // The words OLD TEXT mark this content: finding them on the page or in the editor would mean
  // that the user's file had been read.
  const std::string mine = "{\\rtf1 the user's own\\viewkind4 OLD TEXT\\par }";
  writeBytes(path(QStringLiteral("tmp.rtf")), mine);
  writeBytes(path(QStringLiteral("docs/tmp.rtf")), mine);
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  w->dialogs->saveAnswers = {story};
  w->click(app::kSaveButton);
  w->dialogs->openAnswers = {path(QStringLiteral("docs/story.htm"))};
  w->click(app::kOpenButton);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  const std::string page = readBytes(path(QStringLiteral("docs/story.htm")));
  EXPECT_EQ(page.find("OLD TEXT"), std::string::npos);
  EXPECT_NE(page.find("Лекторел"), std::string::npos);
  EXPECT_FALSE(w->editor().toPlainText().contains(QStringLiteral("OLD TEXT")));
  w->click(app::kCloseButton);
  // Close must have gone through before the files are compared, since erasing a working file at
  // exit is one of the things ruled out.
  ASSERT_TRUE(w->exitCode.has_value());
  EXPECT_EQ(readBytes(path(QStringLiteral("tmp.rtf"))), mine);
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/tmp.rtf"))), mine);
}

TEST_F(DocumentCommandsTest, APageInAReadOnlyFolderOpens) {
  {
    auto saver = start();
    formatAndSave(*saver);
  }
  const QString folder = path(QStringLiteral("docs"));
  // Reading and entering stay allowed and writing does not, so opening cannot depend on a file
  // made beside the page.
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  auto w = start();
  w->dialogs->openAnswers = {path(QStringLiteral("docs/story.htm"))};
  w->click(app::kOpenButton);
  // Given back straight after the click, before any check, so that the folder can be removed when
  // the test ends.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  // Nothing is written beside the page, even where the folder would take it.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files),
            (QStringList{QStringLiteral("story.htm"), QStringLiteral("story.txt")}));
  EXPECT_TRUE(w->editor().toPlainText().contains(QStringLiteral("Жирное")));
  EXPECT_EQ(w->status(1), path(QStringLiteral("docs/story.htm")));
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeReadThroughTheDialogIsReportedAndChangesNothing) {
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  const QString before = w->editor().toPlainText();
  // A folder whose name looks like a text: it exists, but reading it as a file must fail with its
  // own reason.
  QDir(root.path()).mkpath(QStringLiteral("docs/folder.txt"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"docs/vanished.txt", "Нет такого файла или папки"},
               {"docs/vanished.htm", "Нет такого файла или папки"},
               {"docs/folder.txt", "Это папка, а не файл"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w->dialogs->openAnswers = {path(QString::fromLatin1(c.name))};
    w->click(app::kOpenButton);
    // Takes the message off the list, so each round sees its own. The reasons are Cyrillic and
    // need fromUtf8, while the names are plain ASCII.
    EXPECT_EQ(w->dialogs->boxes.takeLast(), QStringLiteral("Внимание|Не удалось прочитать файл\n") +
                                                path(QString::fromLatin1(c.name)) + u'\n' +
                                                QString::fromUtf8(c.reason));
    EXPECT_EQ(w->editor().toPlainText(), before);
    EXPECT_EQ(w->status(1), story);
  }
}

// A program or a picture opened by mistake is refused, and the document stays.
TEST_F(DocumentCommandsTest, AFileThatIsNoTextIsRefusedAndTheDocumentKept) {
  std::string junk;
  // The first byte comes out as zero (i = 0), and the rest run through the byte range without any
  // meaning.
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>((i * 7919 + (i >> 3)) & 0xFF);
  std::string noNul;
  // Gives bytes 0x80 to 0xBF. As 37 is odd, 64 steps in a row reach all 64 values. None can begin
  // a UTF-8 character, so the file must be recognised as something else.
  for (int i = 0; i < 4096; ++i) noNul += static_cast<char>(0x80 + (i * 37) % 0x40);
  // The refused files come first: they are checked against the story and the unsaved typing, which
  // the first accepted text replaces. The length 15 counts the zero byte between the two parts.
  const struct {
    const char* name;
    std::string bytes;
    bool text;
  } cases[] = {{"junk.txt", junk, false},
               {"nul.txt", std::string("text\0with a NUL", 15), false},
               // Only bytes above ASCII: CP866's letters and box signs, a DOS text as the converter reads it.
               {"signs.txt", noNul, true},
               {"utf8.txt", "Привет, телефон", true},
               {"cp1251.txt", "\xcf\xf0\xe8\xe2\xe5\xf2, \xf2\xe5\xeb\xe5\xf4\xee\xed!", true},
               {"empty.txt", "", true}};
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  // Unsaved typing, so that a refused file can be seen to cost the user nothing.
  QTest::keyClicks(&w->editor(), QStringLiteral("kept "));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QStringLiteral("docs/%1").arg(QLatin1String(c.name)));
    writeBytes(file, c.bytes);
    const QString before = w->editor().toPlainText();
    // Answers the question about unsaved changes, without which a good file would not take the
    // document's place.
    w->dialogs->answers = {tk::Answer::No};
    w->dialogs->openAnswers = {file};
    w->click(app::kOpenButton);
    if (c.text) {
      EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
      EXPECT_EQ(w->status(1), file);
      continue;
    }
    EXPECT_EQ(w->dialogs->boxes, QStringList{QStringLiteral("Внимание|Это не текстовый файл")});
    w->dialogs->boxes.clear();
    EXPECT_EQ(w->editor().toPlainText(), before);
    EXPECT_EQ(w->status(1), story);
    EXPECT_TRUE(w->editor().document()->isModified()) << "the unsaved typing is still there";
  }
  // The last case is the empty file, so the editor ends empty; a case added after it would change
  // this.
  EXPECT_EQ(w->editor().toPlainText(), QString());
}

namespace {

// A Windows-1251 line of Cyrillic text with its CR LF.
std::string cp1251TextLine() {
  const std::string line = "Съешь же ещё этих мягких булок, да выпей чаю.\r\n";
  std::string cp1251Line;
  for (const QChar ch : QString::fromStdString(line)) {
    const char16_t u = ch.unicode();
    // Good for this line alone. The letters а to я run from 0xE0 in the order of Unicode, and
    // capitals lie 0x20 lower in both: С is 0xE0 - 0x0F = 0xD1. Only ё stands apart, at 0xB8.
    cp1251Line += static_cast<char>(u < 0x80 ? u : u == u'ё' ? 0xB8 : 0xE0 + (u - u'а'));
  }
  return cp1251Line;
}

void writeLines(const QString& file, const std::string& line, std::size_t count) {
  // Binary mode keeps CR LF as it is, so the file's size is exactly count times the line's.
  std::ofstream out(file.toStdString(), std::ios::binary);
  for (std::size_t i = 0; i < count; ++i) out << line;
}

}  // namespace

TEST_F(DocumentCommandsTest, AFileUpToTheLargestSizeOpensWhole) {
  const std::string line = cp1251TextLine();
  // Rounded down, so the file stays within the limit by less than one line.
  const std::size_t lines = readers::kLargestFileBytes / line.size();
  writeLines(path(QStringLiteral("docs/big.txt")), line, lines);
  auto w = start();
  w->dialogs->openAnswers = {path(QStringLiteral("docs/big.txt"))};
  w->click(app::kOpenButton);
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
  // Every line and its break, and the empty paragraph after the last break.
  EXPECT_EQ(w->editor().textLength(), static_cast<int>(lines * (line.size() - 1)));
  w->dragSelect(0, 12);
  EXPECT_EQ(w->editor().textCursor().selectedText(), QStringLiteral("Съешь же ещё"));
  // Position 3 is column 4, because the status bar counts from one. The click also shows that the
  // caret still works in so long a text.
  w->clickAt(3);
  EXPECT_EQ(w->status(2), QStringLiteral(" Стр.: 1"));
  EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: 4"));
}

TEST_F(DocumentCommandsTest, TypingAndPastingGoOnPastHalfAMillionCharacters) {
  // Just under 510000 characters, and both typing and pasting take the text past them.
  constexpr int kMark = 510000;
  const std::string line = cp1251TextLine();
  // A line takes 46 positions, so 509999 / 46 gives 11086 lines and 509956 characters, 44 short of
  // the mark.
  const std::size_t lines = (kMark - 1) / (line.size() - 1);
  writeLines(path(QStringLiteral("docs/long.txt")), line, lines);
  auto w = start();
  w->dialogs->openAnswers = {path(QStringLiteral("docs/long.txt"))};
  w->click(app::kOpenButton);
  const int loaded = w->editor().textLength();
  ASSERT_LT(loaded, kMark);
  // 64 characters, enough to cross the mark: 509956 + 64 = 510020. The paste then starts beyond
  // it.
  const QString typed = QStringLiteral("the end ").repeated(8);
  ASSERT_GT(loaded + typed.size(), kMark);
  // To the end of the text first; the last check expects the typed and the pasted words there.
  QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&w->editor(), typed);
  EXPECT_EQ(w->editor().textLength(), loaded + typed.size());
  const QString pasted(60, u'ж');
  QApplication::clipboard()->setText(pasted);
  QTest::keyClick(&w->editor(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->editor().textLength(), loaded + typed.size() + pasted.size());
  EXPECT_TRUE(w->editor().toPlainText().endsWith(typed + pasted));
  EXPECT_TRUE(w->editor().document()->isModified());
}

TEST_F(DocumentCommandsTest, AFileJustPastTheLargestSizeIsRefusedWithItsSizeAndTheLimit) {
  writeBytes(path(QStringLiteral("docs/over.txt")), "");
  // Grows the empty file to one byte over the limit without writing its content.
  std::filesystem::resize_file(path(QStringLiteral("docs/over.txt")).toStdString(),
                               readers::kLargestFileBytes + 1);
  auto w = start();
  w->dialogs->openAnswers = {path(QStringLiteral("docs/over.txt"))};
  w->click(app::kOpenButton);
  ASSERT_EQ(w->dialogs->boxes.size(), 1);
  // One byte too many is lost in rounding, so the message shows 16,0 for the size beside the limit
  // of 16.
  EXPECT_EQ(w->dialogs->boxes.first(),
            QStringLiteral("Внимание|Файл слишком велик\n%1\n16,0 МБ; открываются файлы до 16 МБ")
                .arg(path(QStringLiteral("docs/over.txt"))));
}

TEST_F(DocumentCommandsTest, AFiftyMegabyteFileIsRefusedAndNothingChanges) {
  // Refused on its size alone, so a sparse file does: nothing is written to disk.
  writeBytes(path(QStringLiteral("docs/huge.txt")), "");
  std::filesystem::resize_file(path(QStringLiteral("docs/huge.txt")).toStdString(), 50u * 1024 * 1024 + 1024);
  writeBytes(path(QStringLiteral("docs/small.txt")), "kept");
  auto w = start();
  // A small document is opened first, so there is something to lose when the large one is refused.
  w->dialogs->openAnswers = {path(QStringLiteral("docs/small.txt"))};
  w->click(app::kOpenButton);
  w->dialogs->openAnswers = {path(QStringLiteral("docs/huge.txt"))};
  w->click(app::kOpenButton);
  ASSERT_EQ(w->dialogs->boxes.size(), 1);
  EXPECT_EQ(w->dialogs->boxes.first(),
            QStringLiteral("Внимание|Файл слишком велик\n%1\n50,0 МБ; открываются файлы до 16 МБ")
                .arg(path(QStringLiteral("docs/huge.txt"))));
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("kept"));
  EXPECT_EQ(w->status(1), path(QStringLiteral("docs/small.txt")));
}

// Two copies working in one current directory, each writing its own page.
TEST_F(DocumentCommandsTest, TwoWindowsSavingInOneDirectoryKeepTheirOwnPages) {
  QDir(root.path()).mkpath(QStringLiteral("a"));
  QDir(root.path()).mkpath(QStringLiteral("b"));
  // Each text has a word the other lacks; finding it on the wrong page would mean the two windows
  // had shared a working file.
  writeBytes(path(QStringLiteral("a/one.txt")), "first document");
  writeBytes(path(QStringLiteral("b/two.txt")), "second document");
  auto one = start();
  auto two = start();
  one->dialogs->openAnswers = {path(QStringLiteral("a/one.txt"))};
  one->click(app::kOpenButton);
  two->dialogs->openAnswers = {path(QStringLiteral("b/two.txt"))};
  two->click(app::kOpenButton);
  // Both windows belong to one process and share its current directory, where both pages now go.
  QDir::setCurrent(root.path());
  one->dialogs->saveAnswers = {path(QStringLiteral("one.txt"))};
  two->dialogs->saveAnswers = {path(QStringLiteral("two.txt"))};
  one->click(app::kSaveButton);
  two->click(app::kSaveButton);
  one->click(app::kSaveButton);
  const std::string first = readBytes(path(QStringLiteral("one.htm")));
  const std::string second = readBytes(path(QStringLiteral("two.htm")));
  EXPECT_NE(first.find("first document"), std::string::npos);
  EXPECT_EQ(first.find("second"), std::string::npos);
  EXPECT_NE(second.find("second document"), std::string::npos);
  EXPECT_EQ(second.find("first"), std::string::npos);
}

// Save asks before it replaces a file that is not the document's own page; "Нет" goes back to
// the dialog and leaves the file as it was.
TEST_F(DocumentCommandsTest, SaveOverAnotherExistingPageAsksFirst) {
  const QString other = path(QStringLiteral("docs/other.htm"));
  writeBytes(other, "someone's page");
  auto w = start();
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  const QString question =
      QStringLiteral("Подтверждение сохранения|Файл «other.htm» уже существует. Заменить его?");
  // One path for two dialogs: after "Нет" the dialog opens again, finds no answer left and counts
  // as cancelled.
  w->dialogs->saveAnswers = {other};
  w->dialogs->answers = {tk::Answer::No};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->dialogs->questions, QStringList{question});
  EXPECT_EQ(readBytes(other), "someone's page");
  ASSERT_EQ(w->dialogs->calls.size(), 3u) << "back to the dialog, which the user then cancelled";
  EXPECT_EQ(w->dialogs->calls[2].folder, path(QStringLiteral("docs")));
  // The dialog comes back with the name just refused, so the user can change it instead of typing
  // it anew.
  EXPECT_EQ(w->dialogs->calls[2].fileName, QStringLiteral("other.htm"));
  EXPECT_EQ(w->status(1), story);

  w->dialogs->saveAnswers = {other};
  w->dialogs->answers = {tk::Answer::Yes};
  w->click(app::kSaveButton);
  // The list grows over the whole test: two here, still two after saving over its own page, three
  // after the last collision.
  EXPECT_EQ(w->dialogs->questions.size(), 2);
  EXPECT_NE(readBytes(other).find("Lectorel"), std::string::npos);
  EXPECT_EQ(w->status(1), other);

  // Its own page now: saved over without a question.
  QTest::keyClicks(&w->editor(), QStringLiteral("more"));
  w->dialogs->saveAnswers = {other};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->dialogs->questions.size(), 2);
  EXPECT_NE(readBytes(other).find("more"), std::string::npos);
  // A name typed without its extension that lands on another page asks too.
  writeBytes(path(QStringLiteral("docs/third.htm")), "third");
  // The question has to be put about third.htm, the name after the ending is added, not about the
  // name as typed. No "Да" is loaded, so the file must stay as it was.
  w->dialogs->saveAnswers = {path(QStringLiteral("docs/third"))};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->dialogs->questions.size(), 3);
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/third.htm"))), "third");
}

// After a Save the document is the page: the status bar, the next Save and the question about
// unsaved changes all go by it.
TEST_F(DocumentCommandsTest, TheDocumentKnowsItsPageAfterSave) {
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a")));
  auto w = start();
  w->click(app::kNewButton);
  QTest::keyClicks(&w->editor(), QStringLiteral("first"));
  w->dialogs->saveAnswers = {path(QStringLiteral("a/x.htm"))};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->status(1), path(QStringLiteral("a/x.htm")));
  EXPECT_EQ(w->state.documentPath, path(QStringLiteral("a/x.htm")).toStdString());
  QTest::keyClicks(&w->editor(), QStringLiteral(" second"));
  // Cancels, as the dialog is opened only to see which folder and name it suggests.
  w->dialogs->saveAnswers = {QString()};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->dialogs->calls.back().folder, path(QStringLiteral("a")));
  EXPECT_EQ(w->dialogs->calls.back().fileName, QStringLiteral("x.htm"));
  // "Да" to the question saves to the page, over it, without a second question.
  w->dialogs->answers = {tk::Answer::Yes};
  w->dialogs->saveAnswers = {path(QStringLiteral("a/x.htm"))};
  // New meets unsaved changes, so one click runs the question, the Save dialog and the write
  // before the editor is emptied.
  w->click(app::kNewButton);
  EXPECT_EQ(w->dialogs->calls.back().fileName, QStringLiteral("x.htm"));
  // The one question is about the unsaved changes; a second would mean the document had not
  // recognised its own page.
  EXPECT_EQ(w->dialogs->questions.size(), 1);
  EXPECT_NE(readBytes(path(QStringLiteral("a/x.htm"))).find("first second"), std::string::npos);
  EXPECT_EQ(w->status(1), path(QStringLiteral("noname")));
}

// A document in a folder the user cannot write to (here: one that is gone) is saved to the
// documents folder by default.
TEST_F(DocumentCommandsTest, SaveSuggestsTheDocumentsFolderWhereTheDocumentsOwnTakesNothing) {
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("gone")));
  const QString text = path(QStringLiteral("gone/text.txt"));
  writeBytes(text, "words");
  auto w = start();
  w->dialogs->openAnswers = {text};
  w->click(app::kOpenButton);
  // Removed after the text is open: the document keeps a path whose folder no longer takes files.
  ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
  w->dialogs->saveAnswers = {QString()};
  w->click(app::kSaveButton);
  EXPECT_EQ(w->dialogs->calls.back().folder, root.path());
  EXPECT_EQ(w->dialogs->calls.back().fileName, QStringLiteral("text.htm"));
  EXPECT_TRUE(docpath::mayWriteIn(path(QStringLiteral("docs")).toStdString()));
  EXPECT_FALSE(docpath::mayWriteIn(story.toStdString())) << "a file is no folder";
}

// What the user sees is the page: the editor shows the page's background at start, after New
// and after Open.
TEST_F(DocumentCommandsTest, TheEditorShowsThePagesBackground) {
  auto w = start();
  // Reads the colour actually painted in the corner of the text area, so a setting that never
  // reached the screen would fail.
  const auto shown = [&w] {
    QWidget* area = w->editor().viewport();
    return area->grab().toImage().pixelColor(area->width() - 5, area->height() - 5);
  };
  EXPECT_EQ(shown(), QColor(212, 208, 200));
  EXPECT_EQ(w->state.settings.pageBackground, (Rgb{212, 208, 200}));
  w->choose(app::kBackgroundPicker, 7);
  EXPECT_EQ(shown(), QColor(0, 128, 128));
  w->click(app::kNewButton);
  EXPECT_EQ(shown(), QColor(0, 128, 128));
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  // A plain text brings no background of its own, so the chosen one stays; a page would set its
  // own, as the reopened story does.
  EXPECT_EQ(shown(), QColor(0, 128, 128));
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 7);
}

}  // namespace
