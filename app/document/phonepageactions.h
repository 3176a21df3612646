#pragma once

#include "pagekind.h"

#include <string>

namespace app {

struct AppState;

/// The page Save would write for the editor's document now: the same RTF the editor
/// streams out, through the same export, as a page of the window's kind.
std::string currentPage(const AppState& state);

/// Opens the preview of the current page, or brings it up to date and to the front; while it
/// is open it follows every change of the document. A long text's page is made and read on the
/// preview's own thread and shows once it is, the window answering meanwhile.
void showPhonePreview(AppState& state);

/// Brings an open preview up to date; nothing when none is open.
void refreshPhonePreview(AppState& state);

/// The kind of every page saved from now on: the menu entry, the setting kept for the next
/// run and an open preview follow it.
void setPageKind(AppState& state, phonepage::PageKind kind);

}  // namespace app
