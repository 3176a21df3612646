#pragma once

#include <QString>

#include "textstructure.h"

namespace app {

struct AppState;

/// Gives a document read from a plain text its paragraphs and chapters (structure::
/// prepareForReading) as one step of the undo history, and says in the status bar what was
/// found. Any other document is left as it is.
void prepareForReadingAction(AppState& state);

/// After a document is shown: the command is offered for a plain text only, and a text wrapped
/// at a fixed width has it named, with its key, in the bar under the toolbar.
void offerReadingPreparation(AppState& state);

/// What the status bar says after the command.
QString preparationNote(const structure::Report& report);

}  // namespace app
