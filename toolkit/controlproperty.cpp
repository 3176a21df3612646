/*
 * Reads and writes controls by property name, with QVariant values, whatever their Qt class. Both
 * directions try the object as a status bar item first, then as a menu action, then as a widget,
 * and compare names without regard to case. A name the control does not have gives an invalid
 * QVariant when reading and false when writing.
 */
#include "controlproperty.h"

#include "statusbar.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace tk {

namespace {

bool is(QStringView property, QStringView name) { return property.compare(name, Qt::CaseInsensitive) == 0; }

// Colours come as a QColor or as {red, green, blue}; a list missing a part is no colour.
std::optional<QColor> toColor(const QVariant& value) {
  // canConvert() alone also accepts a string, so the type is checked too and only a real QColor
  // passes here.
  if (value.canConvert<QColor>() && value.metaType().id() == QMetaType::QColor) return value.value<QColor>();
  const QVariantList parts = value.toList();
  if (parts.size() != 3) return std::nullopt;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    rgb[i] = parts[i].toInt(&ok);
    if (!ok || !parts[i].isValid()) return std::nullopt;
  }
  return QColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

// A null control is allowed: each cast then gives null and the result is an invalid QVariant. The
// item number matters only for a status bar's Item.
QVariant readControlProperty(const QObject* control, QStringView property, int item) {
  if (const auto* bar = qobject_cast<const StatusBar*>(control); bar && is(property, u"Item"))
    return bar->itemText(item);
  if (const auto* action = qobject_cast<const QAction*>(control)) {
    if (is(property, u"Enabled")) return action->isEnabled();
    if (is(property, u"Checked")) return action->isChecked();
    return {};
  }
  const auto* widget = qobject_cast<const QWidget*>(control);
  if (!widget) return {};
  if (is(property, u"Value")) {
    // Entries count from 1, so Qt's -1 for no selection becomes 0.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentIndex() + 1;
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return edit->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return {};
  }
  if (is(property, u"Col")) return widget->x();
  if (is(property, u"Row")) return widget->y();
  if (is(property, u"Width")) return widget->width();
  if (is(property, u"Height")) return widget->height();
  if (is(property, u"FontBold")) return widget->font().bold();
  if (is(property, u"Enabled")) return widget->isEnabled();
  // False as long as a parent is hidden, even if Visible was set to true on the control.
  if (is(property, u"Visible")) return widget->isVisible();
  if (is(property, u"BACKCOLOR")) {
    // A text edit paints its background with the Base role, other widgets with Window; writing has
    // to pick the same role.
    const auto role = qobject_cast<const QTextEdit*>(widget) ? QPalette::Base : QPalette::Window;
    return widget->palette().color(role);
  }
  return {};
}

bool writeControlProperty(QObject* control, QStringView property, const QVariant& value, int item) {
  if (auto* bar = qobject_cast<StatusBar*>(control); bar && is(property, u"Item")) {
    bar->setItemText(item, value.toString());
    return true;
  }
  if (auto* action = qobject_cast<QAction*>(control)) {
    if (is(property, u"Enabled"))
      action->setEnabled(value.toBool());
    else if (is(property, u"Checked"))
      action->setChecked(value.toBool());
    else
      return false;
    return true;
  }
  auto* widget = qobject_cast<QWidget*>(control);
  if (!widget) return false;
  if (is(property, u"Value")) {
    // Showing an entry is not the user's choice: the change event listens to choices only.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      const int entry = value.toInt();
      // Entry 3 becomes index 2. Zero, a negative number or one past the end becomes -1, which
      // shows no entry.
      combo->setCurrentIndex(entry >= 1 && entry <= combo->count() ? entry - 1 : -1);
      return true;
    }
    return writeControlText(widget, value.toString());
  }
  if (is(property, u"Col"))
    widget->move(value.toInt(), widget->y());
  else if (is(property, u"Row"))
    widget->move(widget->x(), value.toInt());
  else if (is(property, u"Width"))
    widget->resize(value.toInt(), widget->height());
  else if (is(property, u"Height"))
    widget->resize(widget->width(), value.toInt());
  else if (is(property, u"Enabled"))
    widget->setEnabled(value.toBool());
  else if (is(property, u"Visible"))
    widget->setVisible(value.toBool());
  else if (is(property, u"FontBold")) {
    // Changes a copy of the current font, so family and size stay as they are.
    QFont font = widget->font();
    font.setBold(value.toBool());
    widget->setFont(font);
  } else if (is(property, u"BACKCOLOR")) {
    const auto color = toColor(value);
    // Still true, because false is kept for a property the control does not have.
    if (!color) return true;  // no colour given: nothing to do
    const auto role = qobject_cast<QTextEdit*>(widget) ? QPalette::Base : QPalette::Window;
    // Works on a copy as well, so the other colours of the palette survive.
    QPalette palette = widget->palette();
    palette.setColor(role, *color);
    widget->setPalette(palette);
    widget->update();
  } else {
    return false;
  }
  return true;
}

// Handles text edits and labels only. False for anything else is passed on by
// writeControlProperty() as its own result for Value.
bool writeControlText(QObject* control, const QString& value) {
  if (auto* edit = qobject_cast<QTextEdit*>(control)) {
    // setPlainText() clears the undo history and moves the caret to the start, so equal text is
    // left alone.
    if (edit->toPlainText() != value) edit->setPlainText(value);
    return true;
  }
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(value);
    return true;
  }
  return false;
}

}  // namespace tk
