#include "booksave.h"

#include "appstate.h"
#include "backgroundsave.h"
#include "bookauthorsetting.h"
#include "bookchapters.h"
#include "bookdetailsdialog.h"
#include "epubwriter.h"
#include "fb2writer.h"
#include "pagewriter.h"
#include "richedit.h"
#include "systemreason.h"

#include <QApplication>

#include <cerrno>
#include <memory>

namespace app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The title a book nobody named gets hangs on its first paragraph alone: a heading there
// opens the first chapter. Only that paragraph is split, not the novel behind it.
std::string defaultTitleOf(const doc::Document& document, const Settings& settings,
                           const std::string& chosenPath) {
  doc::Document opening;
  if (!document.paragraphs.empty()) opening.paragraphs.push_back(document.paragraphs.front());
  return book::defaultTitle(book::splitChapters(opening, settings), chosenPath);
}

// What the book dialog proposes: the title and author the document's own book gave, else the
// first chapter's title and the author last typed.
std::pair<QString, QString> proposedDetails(const AppState& state, const doc::Document& document,
                                            const std::string& chosenPath) {
  const readers::BookInfo& own = state.documentBook;
  const QString title =
      own.title.empty() ? qs(defaultTitleOf(document, state.settings, chosenPath)) : qs(own.title);
  return {title, own.author.empty() ? storedBookAuthor() : qs(own.author)};
}

// The book of the document at bookPath(name, format), made on the save's own thread: the
// chapters split once, for the details and the text alike.
files::FileStatus writeBook(const doc::Document& document, const book::BookDetails& details,
                            const std::string& name, book::BookFormat format, const Settings& settings,
                            const book::BookDate& date) {
  const std::string path = book::bookPath(name, format);
  const std::vector<book::Chapter> chapters = book::splitChapters(document, settings);
  const book::BookMetadata metadata = book::resolveMetadata(details, chapters, name, date);
  if (format == book::BookFormat::Fb2)
    return files::writeFileAtomically(path, book::writeFb2(chapters, metadata));
  const std::optional<std::string> bytes = book::writeEpub(chapters, metadata);
  // Zipping in memory fails only when memory runs out.
  return bytes ? files::writeFileAtomically(path, *bytes) : files::FileStatus::failure(path, ENOMEM);
}

}  // namespace

tk::FileFilter pageFileType() { return {QStringLiteral("Страница для телефона"), QStringLiteral("*.htm")}; }

std::vector<tk::FileFilter> saveFileTypes() {
  return {pageFileType(),
          {QStringLiteral("Страница для смартфона"), QStringLiteral("*.htm")},
          {QStringLiteral("Книга FB2"), QStringLiteral("*.fb2")},
          {QStringLiteral("Книга EPUB"), QStringLiteral("*.epub")}};
}

std::size_t saveTypeOf(phonepage::PageKind kind) { return kind == phonepage::PageKind::Smartphone ? 1 : 0; }

std::optional<phonepage::PageKind> pageKindOfSaveType(std::size_t type) {
  switch (type) {
    case 0: return phonepage::PageKind::Classic;
    case 1: return phonepage::PageKind::Smartphone;
    default: return std::nullopt;
  }
}

// Only the end of the name counts: "Story.EPUB" is an EPUB, while "story.fb2.htm" is a page.
std::optional<book::BookFormat> bookFormatOf(std::string_view chosenPath) {
  const std::string lower = phonepage::lowerAscii(chosenPath);
  if (lower.ends_with(".fb2")) return book::BookFormat::Fb2;
  if (lower.ends_with(".epub")) return book::BookFormat::Epub;
  return std::nullopt;
}

bool saveBook(AppState& state, const std::string& chosenPath, book::BookFormat format) {
  if (!state.editor) return false;
  doc::Document document = state.editor->content();
  // What was given this document's book before comes first; else the book's own details, else
  // the book's title rule and the author last typed.
  DocumentState& kept = state.document;
  const auto [ownTitle, ownAuthor] = proposedDetails(state, document, chosenPath);
  const QString title = kept.bookTitle ? qs(*kept.bookTitle) : ownTitle;
  const QString author = kept.bookAuthor ? qs(*kept.bookAuthor) : ownAuthor;
  const auto details = askBookDetails(QApplication::activeWindow(), title, author);
  if (!details) return false;
  // Only what the user typed is this document's own; a proposal follows the next name chosen.
  if (qs(details->title) != title) kept.bookTitle = details->title;
  if (qs(details->author) != author) kept.bookAuthor = details->author;
  storeBookAuthor(qs(details->author));
  // The document as it is now goes to the save's thread; typing meanwhile changes only the editor.
  auto snapshot = std::make_shared<const doc::Document>(std::move(document));
  const book::BookDate date = book::bookDate();
  backgroundSave(state).start(
      book::bookPath(chosenPath, format),
      [snapshot, details = *details, chosenPath, format, settings = state.settings, date] {
        return writeBook(*snapshot, details, chosenPath, format, settings, date);
      },
      [&state](const files::FileStatus& status) {
        if (status) return;
        state.kit.dialogs().showStopBox(QStringLiteral("Не удалось сохранить книгу\n%1\n%2")
                                            .arg(qs(status.path), systemReason(status.error, status.reason)),
                                        QStringLiteral("Внимание"), false);
      });
  return true;
}

}  // namespace app
