#pragma once

#include "textencoding.h"

#include <QMenu>

#include <functional>
#include <optional>

namespace app {

/// The context menu's «Открыть в кодировке»: an entry per encoding, the document's own checked.
class EncodingMenu : public QMenu {
  Q_OBJECT
public:
  using Current = std::function<std::optional<codec::TextEncoding>()>;
  using Chosen = std::function<void(codec::TextEncoding)>;

  /// `current` names the document's encoding each time the menu opens (none: the entries are
  /// off, the document is no plain text); `chosen` runs with the entry the user picks.
  EncodingMenu(Current current, Chosen chosen, QWidget* parent);

  /// Checks the document's encoding, and enables the entries only for a plain text.
  void showCurrent();

private:
  Current current_;
};

}  // namespace app
