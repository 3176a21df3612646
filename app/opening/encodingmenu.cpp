/*
 * Fills a submenu with one checkable entry per offered encoding and moves the check mark to the
 * document's encoding, asked for afresh through a callback whenever the menu is about to show.
 */
#include "encodingmenu.h"

#include "controlnames.h"
#include "openfiletypes.h"

#include <QAction>
#include <QActionGroup>

namespace app {

EncodingMenu::EncodingMenu(Current current, Chosen chosen, QWidget* parent)
    : QMenu(QStringLiteral("Открыть в кодировке"), parent), current_(std::move(current)) {
  menuAction()->setObjectName(kOpenInEncodingEntry.toString());
  auto* group = new QActionGroup(this);
  for (const codec::TextEncoding encoding : offeredEncodings()) {
    QAction* entry = addAction(encodingName(encoding));
    entry->setCheckable(true);
    entry->setData(static_cast<int>(encoding));
    group->addAction(entry);
    // Bound to triggered, not toggled: setChecked in showCurrent emits no triggered, so moving the
    // mark never runs chosen.
    connect(entry, &QAction::triggered, this, [chosen, encoding] { chosen(encoding); });
  }
  connect(this, &QMenu::aboutToShow, this, &EncodingMenu::showCurrent);
}

void EncodingMenu::showCurrent() {
  const std::optional<codec::TextEncoding> shown = current_();
  menuAction()->setEnabled(shown.has_value());
  // Testing shown first keeps the dereference valid; without an encoding every entry is unchecked.
  for (QAction* entry : actions())
    entry->setChecked(shown && entry->data().toInt() == static_cast<int>(*shown));
}

}  // namespace app
