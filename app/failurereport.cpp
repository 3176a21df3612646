#include "failurereport.h"

namespace app {

namespace {

// The kinds of error the user can do something about are named; the rest are named by their type,
// which is what a bug report needs.
QString kindInWords(const QString& kind, bool russian) {
  if (kind == QLatin1String("std::bad_alloc"))
    return russian ? QStringLiteral("не хватило памяти") : QStringLiteral("out of memory");
  if (kind == QLatin1String("std::system_error") || kind.startsWith(QLatin1String("std::filesystem::")) ||
      kind.startsWith(QLatin1String("std::__cxx11::filesystem::")))
    return russian ? QStringLiteral("ошибка системы") : QStringLiteral("system error");
  return (russian ? QStringLiteral("непредвиденная ошибка %1") : QStringLiteral("unexpected error %1"))
      .arg(kind);
}

}  // namespace

QString failureReason(const QString& kind, const QString& description, bool russian) {
  const QString words = kindInWords(kind, russian);
  return description.isEmpty() ? words : words + QStringLiteral(": ") + description;
}

QString failureTitle() { return QStringLiteral("Ошибка программы"); }

QString failureText(const QString& reason) {
  return QStringLiteral("Работа Lectorel прервана.\nПричина: %1").arg(reason);
}

}  // namespace app
