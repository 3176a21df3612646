/*
 * Drives the application's window as a user would: a text is opened, perhaps given a heading, and
 * saved as a page or a book, after which the files, the proposals and the stored settings are
 * checked. File dialogs take their answers from lists filled in beforehand, while the book dialog
 * is answered by saveAs from inside its own event loop. The last author and the kind of page are
 * stored outside the window and outlive it, so tests that change them have to put them back.
 */
#include "booksave.h"

#include "bookauthorsetting.h"
#include "pagekindsetting.h"
#include "phonepageactions.h"
#include "documentcommands.h"
#include "epubentries.h"
#include "richeditops.h"
#include "userwindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using testwin::readBytes;
using testwin::UserWindow;

const QString kData = QStringLiteral(LECTOREL_TEST_DATA "/app/");

// Types text of any script into a widget, a key press carrying each character.
void typeText(QWidget* widget, const QString& text) {
  // QTest::keyClicks goes by a character's Latin-1 code, which Cyrillic letters do not have. Here
  // the key stays unknown and the text of the event carries the letter.
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// What the book dialog showed when it came up.
struct Shown {
  QString windowTitle;
  QString title;
  QString author;
};

class BookSaveTest : public testwin::InFreshFolder {
protected:
  // The base class comes first, since path() needs the fresh folder, and the author is cleared
  // before the window exists. The story is copied so that books and pages land beside the copy and
  // not among the test data. A failed copy ends the set-up, and the test body is then not run.
  void SetUp() override {
    InFreshFolder::SetUp();
    app::storeBookAuthor({});  // as on a first run
    QDir(root.path()).mkpath(QStringLiteral("prog"));
    QDir(root.path()).mkpath(QStringLiteral("docs"));
    story = path(QStringLiteral("docs/story.txt"));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("story.txt"), story));
    w = std::make_unique<UserWindow>(path(QStringLiteral("prog")));
    // The answer has to be in place before the click, which asks for the file at once.
    w->dialogs->openAnswers = {story};
    w->click(app::kOpenButton);
  }
  void TearDown() override {
    // The window goes while its folder still stands and before the author is cleared. After a
    // failed set-up there may be no window, and reset() then does nothing.
    w.reset();
    app::storeBookAuthor({});  // the suites after this one start from a first run
    InFreshFolder::TearDown();
  }

  // The first line made large, as a user makes a heading: selected and given the large size.
  void makeFirstLineAHeading() {
    // The index of the line end is also the length of the first line, so the selection stops
    // before the break and leaves the second line in its own size.
    const int end = static_cast<int>(w->editor().toPlainText().indexOf(u'\n'));
    w->dragSelect(0, end);
    w->choose(app::kSizePicker, 1);
  }

  // Saves under `name`, answering the book dialog by typing the title and author given
  // (nothing typed keeps what it shows) and pressing its button `accept` or cancel.
  Shown saveAs(const QString& name, const std::optional<QString>& title, const std::optional<QString>& author,
               bool accept = true) {
    Shown shown;
    // The dialog is modal: the click on Save below does not return until it closes. The answer is
    // therefore queued first and runs in the dialog's own event loop, and the locals it captures
    // by reference are still alive then.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      // An unexpected dialog is closed, or its event loop would keep the test waiting for ever.
      if (!dialog || dialog->objectName() != app::kBookDetailsDialog.toString()) {
        ADD_FAILURE() << "no book dialog";
        if (dialog) dialog->close();
        return;
      }
      auto* titleEdit = dialog->findChild<QLineEdit*>(app::kBookTitleField.toString());
      auto* authorEdit = dialog->findChild<QLineEdit*>(app::kBookAuthorField.toString());
      // Read before anything is typed, so these are the application's own proposals.
      shown = {dialog->windowTitle(), titleEdit->text(), authorEdit->text()};
      for (const auto& [edit, text] : {std::pair{titleEdit, title}, std::pair{authorEdit, author}}) {
        // No value leaves the field alone; an empty string, by contrast, would clear it.
        if (!text) continue;
        edit->setFocus();
        // The proposal is removed first, otherwise the typed text would be added to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, *text);
      }
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    // The name may include a folder below docs. Its extension decides whether a book is written
    // and of which format.
    w->dialogs->saveAnswers = {path(QStringLiteral("docs/") + name)};
    w->click(app::kSaveButton);
    return shown;
  }

  QString story;
  std::unique_ptr<UserWindow> w;
};

TEST_F(BookSaveTest, TheSaveDialogOffersThePageAndTheTwoBooks) {
  // An empty answer stands for cancelling the file dialog; the test needs just the call recorded.
  w->dialogs->saveAnswers = {QString()};
  w->click(app::kSaveButton);
  // The first call is the opening done in SetUp, so the save is calls[1].
  ASSERT_EQ(w->dialogs->calls.size(), 2u);
  // The order matters beyond looks: saveTypeAnswers and the recorded type count along this list, 0
  // for the telephone's page, 1 for the smartphone's, 2 for FB2 and 3 for EPUB.
  EXPECT_EQ(w->dialogs->calls[1].filters,
            (std::vector<tk::FileFilter>{{QStringLiteral("Страница для телефона"), QStringLiteral("*.htm")},
                                         {QStringLiteral("Страница для смартфона"), QStringLiteral("*.htm")},
                                         {QStringLiteral("Книга FB2"), QStringLiteral("*.fb2")},
                                         {QStringLiteral("Книга EPUB"), QStringLiteral("*.epub")}}));
  EXPECT_EQ(w->dialogs->calls[1].fileName, QStringLiteral("story.htm"));
}

TEST_F(BookSaveTest, SavesAnFb2WithTheTitleAndAuthorTyped) {
  makeFirstLineAHeading();
  const Shown shown =
      saveAs(QStringLiteral("story.fb2"), QStringLiteral("Мой рассказ"), QStringLiteral("Анна Петрова"));
  EXPECT_EQ(shown.windowTitle, QStringLiteral("Книга"));
  EXPECT_EQ(shown.title, QStringLiteral("Лекторел готовит тексты")) << "the opening heading";
  EXPECT_EQ(shown.author, QString());
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
  const std::string fb2 = readBytes(path(QStringLiteral("docs/story.fb2")));
  // The last part shows that the typed title went to the book's description and left the heading
  // in the text as it was.
  for (const char* part :
       {"<book-title>Мой рассказ</book-title>", "<first-name>Анна</first-name><last-name>Петрова</last-name>",
        "<title>\n<p>Лекторел готовит тексты</p>\n</title>\n<p>для чтения на телефоне.</p>"}) {
    EXPECT_NE(fb2.find(part), std::string::npos) << part << "\n" << fb2;
  }
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("docs/story.htm")))) << "a book is no page";
  // Making the heading changed the document, and writing a book does not clear that mark.
  EXPECT_TRUE(w->editor().document()->isModified()) << "the document is still to be saved as a page";
}

// A book opened proposes its own title and author for the next book; a text opened after it
// proposes its heading and the author last typed again.
TEST_F(BookSaveTest, AnOpenedBookProposesItsOwnTitleAndAuthor) {
  const QString fb2 = path(QStringLiteral("docs/own.fb2"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(LECTOREL_TEST_DATA "/readers/story.fb2"), fb2));
  w->dialogs->openAnswers = {fb2};
  w->click(app::kOpenButton);
  // A reference into the window's state, so it follows whatever document is open; it is used up
  // before the story is opened again below.
  const std::string& title = w->state.documentBook.title;
  ASSERT_FALSE(title.empty());
  Shown shown = saveAs(QStringLiteral("again.epub"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QString::fromStdString(title));
  EXPECT_EQ(shown.author, QString::fromStdString(w->state.documentBook.author));
  // The comparison above would also hold for two empty strings; this makes sure that the book
  // brought an author.
  EXPECT_TRUE(shown.author.contains(QStringLiteral("Чехов")));

  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  makeFirstLineAHeading();
  shown = saveAs(QStringLiteral("story.epub"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("Лекторел готовит тексты"));
}

TEST_F(BookSaveTest, SavesAnEpubAndRemembersTheAuthor) {
  saveAs(QStringLiteral("first.epub"), std::nullopt, QStringLiteral("Анна Петрова"));
  // The name first was accepted in the earlier dialog but not typed, so it did not become the
  // document's title: the proposal follows the new file name.
  const Shown shown = saveAs(QStringLiteral("Сказка.epub"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("Сказка")) << "the name chosen, without a heading to start";
  EXPECT_EQ(shown.author, QStringLiteral("Анна Петрова")) << "the author given last";
  EXPECT_EQ(app::storedBookAuthor(), QStringLiteral("Анна Петрова"));
  const auto entries = lectorel::testing::zipEntries(readBytes(path(QStringLiteral("docs/Сказка.epub"))));
  ASSERT_TRUE(entries);
  // Guards the indexing below; the package document is the third entry and the text of the last
  // chapter the final one.
  ASSERT_GE(entries->size(), 7u);
  EXPECT_EQ((*entries)[0].name, "mimetype");
  const std::string& package = (*entries)[2].bytes;
  EXPECT_NE(package.find("<dc:title>Сказка</dc:title>"), std::string::npos) << package;
  EXPECT_NE(package.find("<dc:creator>Анна Петрова</dc:creator>"), std::string::npos) << package;
  EXPECT_NE(entries->back().bytes.find("<p>Жирное слово здесь.</p>"), std::string::npos);
}

TEST_F(BookSaveTest, CancellingTheBookDialogWritesNothing) {
  // The file name has been chosen by the time the book dialog is cancelled, and still no file may
  // appear and no message either.
  saveAs(QStringLiteral("story.fb2"), QStringLiteral("Что-то"), std::nullopt, false);
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("docs/story.fb2"))));
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
}

TEST_F(BookSaveTest, ABookThatCannotBeWrittenIsReported) {
  // The folder docs/missing is never made, so the write has to fail.
  saveAs(QStringLiteral("missing/story.fb2"), std::nullopt, std::nullopt);
  ASSERT_EQ(w->dialogs->boxes.size(), 1);
  // A recorded box is its title and its text joined by "|". Just the beginning is compared, as
  // more may follow the path.
  EXPECT_TRUE(w->dialogs->boxes[0].startsWith(QStringLiteral("Внимание|Не удалось сохранить книгу\n") +
                                              path(QStringLiteral("docs/missing/story.fb2"))))
      << w->dialogs->boxes[0].toStdString();
}

TEST_F(BookSaveTest, TheSmartphoneTypeWritesASmartphonePageAndBecomesTheDocumentsKind) {
  // Stored first, so that the smartphone kind found in the settings further down can come from
  // this save alone.
  app::storePageKind(phonepage::PageKind::Classic);
  w->dialogs->saveAnswers = {path(QStringLiteral("docs/story.htm"))};
  // Both page types end in .htm, so the name cannot tell them apart and the chosen type has to.
  w->dialogs->saveTypeAnswers = {1};
  w->click(app::kSaveButton);
  ASSERT_EQ(w->dialogs->calls.size(), 2u);
  EXPECT_EQ(w->dialogs->calls[1].type, 0u) << "a first run writes the page for a telephone";
  const std::string page = readBytes(path(QStringLiteral("docs/story.htm")));
  // currentPage is taken after the save, so equal bytes mean that the document itself has changed
  // its kind, not just the file.
  EXPECT_EQ(page, app::currentPage(w->state));
  EXPECT_NE(page.find(phonepage::headerEndLine(phonepage::PageKind::Smartphone)), std::string::npos) << page;
  // As the menu's entry does: the entry shows it, the next Save and the next run start from it.
  EXPECT_EQ(w->state.pageKind, phonepage::PageKind::Smartphone);
  EXPECT_TRUE(w->get<QAction>(app::kSmartphonePageEntry)->isChecked());
  EXPECT_EQ(app::storedPageKind(), phonepage::PageKind::Smartphone);
  w->dialogs->saveAnswers = {QString()};
  w->click(app::kSaveButton);
  ASSERT_EQ(w->dialogs->calls.size(), 3u);
  EXPECT_EQ(w->dialogs->calls[2].type, 1u) << "the document's own kind first";

  // Back to the telephone's type: a classic page.
  w->dialogs->saveAnswers = {path(QStringLiteral("docs/story.htm"))};
  w->dialogs->saveTypeAnswers = {0};
  w->click(app::kSaveButton);
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/story.htm")))
                .find(phonepage::headerEndLine(phonepage::PageKind::Smartphone)),
            std::string::npos);
  EXPECT_FALSE(w->get<QAction>(app::kSmartphonePageEntry)->isChecked());
  app::storePageKind(phonepage::PageKind::Classic);  // the suites after this one start from a first run
}

TEST_F(BookSaveTest, ABookTypeLeavesTheKindOfPageAsItWas) {
  // Type 3 is the EPUB entry. Unlike the page types it must not touch the document's kind.
  w->dialogs->saveTypeAnswers = {3};
  saveAs(QStringLiteral("story.epub"), std::nullopt, std::nullopt);
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("docs/story.epub"))));
  EXPECT_EQ(w->state.pageKind, phonepage::PageKind::Classic);
}

TEST_F(BookSaveTest, TheTitleAndAuthorTypedForADocumentAreProposedAgainForIt) {
  saveAs(QStringLiteral("story.fb2"), QStringLiteral("Мой рассказ"), QStringLiteral("Анна Петрова"));
  Shown shown = saveAs(QStringLiteral("other.epub"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("Мой рассказ")) << "not the name chosen this time";
  EXPECT_EQ(shown.author, QStringLiteral("Анна Петрова"));
  const auto entries = lectorel::testing::zipEntries(readBytes(path(QStringLiteral("docs/other.epub"))));
  ASSERT_TRUE(entries);
  ASSERT_GE(entries->size(), 3u);
  EXPECT_NE((*entries)[2].bytes.find("<dc:title>Мой рассказ</dc:title>"), std::string::npos);

  // The author typed for this document stays its own after another author went to a book.
  saveAs(QStringLiteral("second.fb2"), std::nullopt, QStringLiteral("Иван Иванов"));
  // The author typed last replaces the earlier one, while the title, not typed again, is still the
  // one from the first save.
  shown = saveAs(QStringLiteral("third.fb2"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("Мой рассказ"));
  EXPECT_EQ(shown.author, QStringLiteral("Иван Иванов"));

  // Another file starts afresh: its title by the title rule, the author given last.
  w->dialogs->openAnswers = {story};
  w->click(app::kOpenButton);
  shown = saveAs(QStringLiteral("Сказка.fb2"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("Сказка"));
  EXPECT_EQ(shown.author, QStringLiteral("Иван Иванов"));

  // So does a new document.
  saveAs(QStringLiteral("fourth.fb2"), QStringLiteral("Мой рассказ"), std::nullopt);
  w->click(app::kNewButton);
  shown = saveAs(QStringLiteral("noname.fb2"), std::nullopt, std::nullopt);
  EXPECT_EQ(shown.title, QStringLiteral("noname"));
}

TEST_F(BookSaveTest, TheFirstTitleIsTheOpeningHeadingOnlyWhenItNamesNoChapter) {
  // A heading that names a chapter gives the book no title: the file's name does.
  w->editor().selectRange(0, 0);
  // Roman numerals are Latin letters, so keyClicks will do. Return puts them in a paragraph of
  // their own, and the three characters are then made large.
  QTest::keyClicks(&w->editor(), QStringLiteral("XII"));
  QTest::keyClick(&w->editor(), Qt::Key_Return);
  w->dragSelect(0, 3);
  w->choose(app::kSizePicker, 1);
  EXPECT_EQ(saveAs(QStringLiteral("story.fb2"), std::nullopt, std::nullopt).title, QStringLiteral("story"));
}

TEST(BookSaveType, ByTheChosenExtension) {
  EXPECT_EQ(app::bookFormatOf("/a/b.fb2"), book::BookFormat::Fb2);
  // Capital letters in the extension make no difference.
  EXPECT_EQ(app::bookFormatOf("/a/b.EPUB"), book::BookFormat::Epub);
  // No value means that the file is no book; the caller can then treat it as a page.
  EXPECT_EQ(app::bookFormatOf("/a/b.htm"), std::nullopt);
  EXPECT_EQ(app::bookFormatOf("/a/b"), std::nullopt);
}

}  // namespace
