#pragma once

#include <QDialog>

#include <optional>

#include "bookmetadata.h"

class QLineEdit;

namespace app {

/// The small dialog that asks a book's title and author before it is saved.
class BookDetailsDialog : public QDialog {
public:
  BookDetailsDialog(QWidget* parent, const QString& title, const QString& author);

  QString title() const;
  QString author() const;

private:
  QLineEdit* title_;
  QLineEdit* author_;
};

/// Asks for the title and author, pre-filled; nullopt when the user cancelled.
std::optional<book::BookDetails> askBookDetails(QWidget* parent, const QString& title, const QString& author);

}  // namespace app
