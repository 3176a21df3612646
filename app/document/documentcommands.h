#pragma once

#include "textencoding.h"

#include <string>

namespace app {

struct AppState;

/// The status bar's item that names a plain text's encoding, counted from 1.
inline constexpr int kEncodingItem = 5;

/// Starts an empty document named "noname" in the user's documents folder, once unsaved changes
/// are settled.
void newDocument(AppState& state);
/// The window's first document: the default document beside the program when it is there,
/// otherwise an empty "noname" in the documents folder.
void openStartDocument(AppState& state);
/// Opens a file in any format the readers take (readers::readDocumentFile); an empty path asks
/// for one, with the encoding of a plain text to read it in. A file chosen in the dialog
/// that cannot be read is reported and changes nothing; the default document at start is
/// opened quietly even when it is missing.
void openDocument(AppState& state, const std::string& path);
/// Opens a file the user picked some other way (dropped on the window), as the dialog's would be.
void openChosenFile(AppState& state, const std::string& path);
/// Opens the document's file again as a plain text in `encoding`, once unsaved changes are settled.
void reopenInEncoding(AppState& state, codec::TextEncoding encoding);
/// The status bar names the document's path again in place of a note about its reading.
void endReadingNote(AppState& state);
/// Saves the document under a name the user chooses, as a phone page or, by the name's
/// extension, a book, asking before another existing file is replaced; a page becomes the
/// document. The page is the one the preview shows (currentPage), written from the editor's
/// document as it was at Save; it is made and written on a thread of its own (backgroundSave),
/// and its end told as it comes: a failure is reported with the file and the reason, and the old
/// page survives it; the document counts as saved only when nothing changed meanwhile. A save
/// still being written ends first. True when a save was started (finishSaving tells how it ended).
bool saveDocument(AppState& state);
/// Before the document is replaced or the window closed: a save being written ends, then a
/// document with changes no Save has written asks whether to save them. True when the caller
/// may go on.
bool settleChanges(AppState& state);

}  // namespace app
