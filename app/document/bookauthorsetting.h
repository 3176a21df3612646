#pragma once

#include <QString>

namespace app {

/// The author the user last gave a book, kept between runs; empty when none was stored.
QString storedBookAuthor();

/// Remembers the author for the next book.
void storeBookAuthor(const QString& author);

}  // namespace app
