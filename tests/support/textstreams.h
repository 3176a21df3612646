#pragma once

// Qt texts in failure messages and traces, as their letters.

#include <QStringView>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, QStringView text) {
  return out << text.toString().toStdString();
}
