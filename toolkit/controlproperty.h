#pragma once

#include <QStringView>
#include <QVariant>

class QObject;

namespace tk {

/// The value of a named property of a control, matched without letter case; invalid if none.
QVariant readControlProperty(const QObject* control, QStringView property, int item);
/// Sets a named property; false when the control has no such property.
bool writeControlProperty(QObject* control, QStringView property, const QVariant& value, int item);
/// The set-value operation of an edit control: the whole text, blanks counting as empty.
bool writeControlText(QObject* control, const QString& value);

}  // namespace tk
