#pragma once

class RichEdit;

namespace app {

/// Keeps the lines the user sees on screen while a format goes over the text: the first line
/// shown stays at the top, however far the caret is, and however the layout is redone.
class KeptView {
public:
  explicit KeptView(RichEdit* edit);
  ~KeptView();
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;

private:
  RichEdit* edit_;
  int top_ = 0;     // the first character shown
  int offset_ = 0;  // its line's distance from the top of the viewport
};

}  // namespace app
