#include "booksave.h"

#include "appstate.h"
#include "bookauthorsetting.h"
#include "bookchapters.h"
#include "bookdetailsdialog.h"
#include "pagewriter.h"
#include "richedit.h"
#include "systemreason.h"

#include <QApplication>

namespace app {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// What the book dialog proposes: the title and author the document's own book gave, else the
// first chapter's title and the author last typed.
std::pair<QString, QString> proposedDetails(const AppState& state, const doc::Document& document,
                                            const std::string& chosenPath) {
  const readers::BookInfo& own = state.documentBook;
  const QString title =
      own.title.empty() ? qs(book::defaultTitle(book::splitChapters(document, state.settings), chosenPath))
                        : qs(own.title);
  return {title, own.author.empty() ? storedBookAuthor() : qs(own.author)};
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

std::optional<book::BookFormat> bookFormatOf(std::string_view chosenPath) {
  const std::string lower = phonepage::lowerAscii(chosenPath);
  if (lower.ends_with(".fb2")) return book::BookFormat::Fb2;
  if (lower.ends_with(".epub")) return book::BookFormat::Epub;
  return std::nullopt;
}

bool saveBook(AppState& state, const std::string& chosenPath, book::BookFormat format) {
  if (!state.editor) return false;
  const doc::Document document = state.editor->content();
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
  const book::BookSaveResult saved =
      book::writeBookFile(document, *details, chosenPath, format, state.settings);
  if (!saved.status) {
    state.kit.dialogs().showStopBox(
        QStringLiteral("Не удалось сохранить книгу\n%1\n%2")
            .arg(qs(saved.status.path), systemReason(saved.status.error, saved.status.reason)),
        QStringLiteral("Внимание"), false);
    return false;
  }
  return true;
}

}  // namespace app
