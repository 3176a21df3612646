/*
 * Shows a modal form with two text fields and hands back what was typed. askBookDetails is the way
 * in: it builds the dialog, waits for it to close and reads the fields only when the user
 * accepted.
 */
#include "bookdetailsdialog.h"

#include "controlnames.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace app {

BookDetailsDialog::BookDetailsDialog(QWidget* parent, const QString& title, const QString& author)
    : QDialog(parent), title_(new QLineEdit(title, this)), author_(new QLineEdit(author, this)) {
  setWindowTitle(QStringLiteral("Книга"));
  setObjectName(kBookDetailsDialog.toString());
  title_->setObjectName(kBookTitleField.toString());
  author_->setObjectName(kBookAuthorField.toString());
  // The placeholder is only displayed while the field is empty; author() still returns an empty
  // string then, not this text.
  author_->setPlaceholderText(
      QString::fromUtf8(book::kUnknownAuthor.data(), static_cast<qsizetype>(book::kUnknownAuthor.size())));
  title_->setMinimumWidth(320);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Сохранить"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Название:"), title_);
  layout->addRow(QStringLiteral("Автор:"), author_);
  layout->addRow(buttons);
  // With the suggested title selected, typing in the field replaces it whole.
  title_->selectAll();
}

QString BookDetailsDialog::title() const { return title_->text(); }

QString BookDetailsDialog::author() const { return author_->text(); }

std::optional<book::BookDetails> askBookDetails(QWidget* parent, const QString& title,
                                                const QString& author) {
  // The dialog lives on the stack and owns its fields and buttons as Qt children, so both texts
  // must be copied out before this function returns.
  BookDetailsDialog dialog(parent, title, author);
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  book::BookDetails details;
  details.title = dialog.title().toStdString();
  details.author = dialog.author().toStdString();
  return details;
}

}  // namespace app
