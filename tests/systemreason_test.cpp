/*
 * Checks that app::systemReason gives the listed errno values a fixed Russian text and hands back
 * its second argument for an error it has no text for.
 */
#include "systemreason.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The common failures read in Russian, each in words of its own; the rest in the system's words.
TEST(SystemReasonTest, CommonErrorsInRussianEachWithItsOwnText) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {{ENOENT, "Нет такого файла или папки"},
               {EACCES, "Нет прав доступа"},
               {EROFS, "Файловая система доступна только для чтения"},
               {ENOSPC, "Нет места на диске"},
               {EDQUOT, "Превышена дисковая квота"},
               {EISDIR, "Это папка, а не файл"},
               {ENAMETOOLONG, "Слишком длинное имя файла"}};
  QSet<QString> seen;
  for (const auto& c : cases) {
    // The second argument differs from every expected text, so an error without its own text fails
    // the comparison.
    const QString reason = app::systemReason(c.error, "system words");
    EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.error;
    seen.insert(reason);
  }
  // The set drops repeats, so its size equals the number of cases only if no two share a text.
  // EPERM shares the text of EACCES and is therefore checked separately.
  EXPECT_EQ(seen.size(), static_cast<qsizetype>(std::size(cases)));
  EXPECT_EQ(app::systemReason(EPERM, "x"), QStringLiteral("Нет прав доступа")) << "a refusal like EACCES";
  EXPECT_EQ(app::systemReason(EIO, "Input/output error"), QStringLiteral("Input/output error"));
}

}  // namespace
