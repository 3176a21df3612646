#pragma once

namespace app {

struct AppState;

// The format commands of the toolbar. Each leaves the selection where it was, so each ends by
// showing the new format in the toolbar itself: a second Bold takes bold off again.

/// Sets bold on the editor's selection (or on text typed next at a bare caret).
void boldAction(AppState& state, bool on);
/// Sets underline on the editor's selection (or on text typed next at a bare caret).
void underlineAction(AppState& state, bool on);
/// The size picker's choice: every selected character takes the chosen size and keeps the rest
/// of its format; the selection stays as the user made it. A bare caret changes nothing.
void applySize(AppState& state);
/// The text colour picker's choice goes to the whole text, nothing else changes.
void applyTextColor(AppState& state);
/// The background picker's choice becomes the page background and the editor's.
void applyPageBackground(AppState& state);

}  // namespace app
