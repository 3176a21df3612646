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
std::pair<QString, QString> proposedDetails(const AppState& state, const rtf::Document& document,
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
          {QStringLiteral("Книга FB2"), QStringLiteral("*.fb2")},
          {QStringLiteral("Книга EPUB"), QStringLiteral("*.epub")}};
}

std::optional<book::BookFormat> bookFormatOf(std::string_view chosenPath) {
  const std::string lower = phonepage::lowerAscii(chosenPath);
  if (lower.ends_with(".fb2")) return book::BookFormat::Fb2;
  if (lower.ends_with(".epub")) return book::BookFormat::Epub;
  return std::nullopt;
}

bool saveBook(AppState& state, const std::string& chosenPath, book::BookFormat format) {
  if (!state.editor) return false;
  const rtf::Document document = state.editor->content();
  const auto [title, author] = proposedDetails(state, document, chosenPath);
  const auto details = askBookDetails(QApplication::activeWindow(), title, author);
  if (!details) return false;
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
