/*
 * Picks the wording a user sees for a failed file operation from its errno value: a fixed Russian
 * sentence for the listed errors, the caller's system text for any other.
 */
#include "systemreason.h"

#include <cerrno>

namespace app {

QString systemReason(int error, const std::string& systemText) {
  switch (error) {
    case ENOENT: return QStringLiteral("Нет такого файла или папки");
    case EACCES:
    case EPERM: return QStringLiteral("Нет прав доступа");
    case EROFS: return QStringLiteral("Файловая система доступна только для чтения");
    case ENOSPC: return QStringLiteral("Нет места на диске");
    case EDQUOT: return QStringLiteral("Превышена дисковая квота");
    case EISDIR: return QStringLiteral("Это папка, а не файл");
    case ENAMETOOLONG: return QStringLiteral("Слишком длинное имя файла");
    // The system text is taken as bytes in the locale's encoding, so it is decoded as such, not as
    // UTF-8.
    default: return QString::fromLocal8Bit(systemText.data(), static_cast<qsizetype>(systemText.size()));
  }
}

}  // namespace app
