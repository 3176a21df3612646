#pragma once

#include <functional>
#include <string>

namespace app {

/// The document and formatting commands the window's events call; empty ones do nothing.
struct CommandHooks {
  std::function<void()> newDocument;
  /// An empty path asks the user for a file.
  std::function<void(const std::string& path)> openDocument;
  /// The window's initialisation; when empty, openDocument opens the document path.
  std::function<void()> openAtStart;
  std::function<void()> saveAsPage;
  /// Bold and underline receive the state to set on the selection.
  std::function<void(bool on)> boldAction;
  std::function<void(bool on)> underlineAction;
  std::function<void()> applySize;
  std::function<void()> applyTextColor;
  std::function<void()> applyPageBackground;
  std::function<void()> undoEdit;
  std::function<void()> redoEdit;
  std::function<void()> copySelection;
  std::function<void()> cutSelection;
  std::function<void()> pasteClipboard;
  std::function<void()> selectAll;
  /// The phone preview, and the kind of page (on: smartphone) that Save writes.
  std::function<void()> showPhonePreview;
  std::function<void(bool on)> setSmartphonePage;
  /// The editor's selection changed: toolbar and status feedback.
  std::function<void()> selectionChanged;
  /// The focus return to the editor; when empty the window gives the editor the focus.
  std::function<void()> returnFocus;
};

}  // namespace app
