#pragma once

#include <QStringView>

class RichEdit;

namespace app {

struct AppState;

/// Sets bold on the selection of the named editor (or on text typed next at a bare caret).
bool boldAction(AppState& state, QStringView window, QStringView control, bool on);
/// Sets underline on the selection of the named editor (or on text typed next at a bare caret).
bool underlineAction(AppState& state, QStringView window, QStringView control, bool on);
/// The size action: every selected character takes the chosen size and keeps the rest of its
/// format; the selection stays as the user made it. A bare caret changes nothing.
void applySize(AppState& state);
/// The text colour action: the chosen colour goes to the whole text, nothing else changes.
void applyTextColor(AppState& state);
/// The background action: the chosen colour becomes the page background and the editor's.
void applyPageBackground(AppState& state);

}  // namespace app
