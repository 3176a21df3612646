#pragma once

#include <functional>
#include <string>

namespace app {

/// The document and formatting commands the window's events call; empty ones do nothing.
struct CommandHooks {
  std::function<void()> NEW_FILE;
  /// An empty path asks the user for a file.
  std::function<void(const std::string& path)> OPEN_FILE;
  /// The window's initialisation; when empty, OPEN_FILE opens the document path.
  std::function<void()> OPEN_START;
  std::function<void()> SAVE_FILE;
  /// Bold and underline receive the state to set on the selection.
  std::function<void(bool on)> SETFONTBOLDRTF;
  std::function<void(bool on)> SETFONTUNDERLINERTF;
  std::function<void()> SETSIZE;
  std::function<void()> SETTEXTCLR;
  std::function<void()> SETFONCLR;
  std::function<void()> UNDORTF;
  std::function<void()> REDORTF;
  std::function<void()> COPYRTF;
  std::function<void()> CUTRTF;
  std::function<void()> PASTERTF;
  std::function<void()> SELECTALL;
  /// The phone preview, and the kind of page (on: smartphone) that Save writes.
  std::function<void()> PHONEPREVIEW;
  std::function<void(bool on)> SMARTPHONEPAGE;
  /// The editor's selection changed: toolbar and status feedback.
  std::function<void()> SELCHANGE;
  /// The focus return to the editor; when empty the window gives the editor the focus.
  std::function<void()> BACKRTF;
};

}  // namespace app
