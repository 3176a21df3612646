#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookfile.h"
#include "dialogs.h"
#include "pagekind.h"

namespace app {

struct AppState;

/// The phone page's type in the file dialogs, for Open and Save alike.
tk::FileFilter pageFileType();

/// The types the save dialog offers: the phone page, the smartphone page, then the two books.
std::vector<tk::FileFilter> saveFileTypes();

/// The save dialog's type of a kind of page.
std::size_t saveTypeOf(phonepage::PageKind kind);

/// The kind of page a type of the save dialog writes; nullopt for a book.
std::optional<phonepage::PageKind> pageKindOfSaveType(std::size_t type);

/// The book a chosen save name asks for by its extension (".fb2", ".epub", in any letter
/// case); nullopt for a page.
std::optional<book::BookFormat> bookFormatOf(std::string_view chosenPath);

/// Asks for the book's title and author, pre-filled with those given this document's book
/// before, else with the document's title and the author given last, and writes the book of the editor's
/// document at the chosen name on the save's own thread (backgroundSave). A failure is reported with
/// the file and the reason once the write ends. True when the book's save was started.
bool saveBook(AppState& state, const std::string& chosenPath, book::BookFormat format);

}  // namespace app
