#pragma once

#include <functional>
#include <string>

namespace app {

/// Stand-ins for the commands the window's events run, each named after the command it
/// replaces; an empty one lets the command itself run.
struct CommandHooks {
  std::function<void()> newDocument;
  /// An empty path asks the user for a file.
  std::function<void(const std::string& path)> openDocument;
  /// The window's first document; the start-up puts a file from the command line here.
  std::function<void()> openAtStart;
  std::function<void()> saveAsPage;
  /// Bold and underline receive the state to set on the selection.
  std::function<void(bool on)> boldAction;
  std::function<void(bool on)> underlineAction;
  std::function<void()> applySize;
  std::function<void()> applyTextColor;
  std::function<void()> applyPageBackground;
  std::function<void()> undoAction;
  std::function<void()> redoAction;
  std::function<void()> copyAction;
  std::function<void()> cutAction;
  std::function<void()> pasteAction;
  std::function<void()> selectAllAction;
  /// The toolbar and status feedback after the editor's caret or selection moved.
  std::function<void()> selectionFeedback;
};

}  // namespace app
