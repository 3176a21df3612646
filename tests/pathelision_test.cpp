/*
 * Measures a path and its file name in one font, then narrows the width given to tk::elidedPath
 * step by step, so the limits follow whatever font the system supplies.
 */
#include "pathelision.h"

#include "guiapp.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(PathElision, TheNameStaysWholeAndTheFolderGivesWay) {
  // Qt needs its GUI application object before any font is measured.
  lectorel::testing::ensureApplication();
  const QFontMetrics metrics{QFont(QStringLiteral("Arial"), 8)};
  const QString path = QStringLiteral("/home/anna/Документы/старые тексты/рассказ.txt");
  const QString name = QStringLiteral("рассказ.txt");
  const int whole = metrics.horizontalAdvance(path);
  const int nameWidth = metrics.horizontalAdvance(name);
  EXPECT_EQ(tk::elidedPath(path, metrics, whole), path) << "a path that fits is shown whole";
  // Twenty pixels short, the ellipsis must fall inside the folder part: the leading slash and "/"
  // plus the name both survive.
  const QString shorter = tk::elidedPath(path, metrics, whole - 20);
  EXPECT_TRUE(shorter.endsWith(QStringLiteral("/") + name)) << shorter.toStdString();
  EXPECT_TRUE(shorter.startsWith(QStringLiteral("/"))) << shorter.toStdString();
  EXPECT_TRUE(shorter.contains(QChar(0x2026))) << shorter.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(shorter), whole - 20);
  EXPECT_EQ(tk::elidedPath(path, metrics, nameWidth + 2), name) << "no room for the folder: only the name";
  // Below the name's own width the name loses its end, so the ellipsis comes last.
  const QString cut = tk::elidedPath(path, metrics, nameWidth / 2);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("ра"))) << cut.toStdString();
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
  // With no folder, a width exactly equal to the name's still fits.
  EXPECT_EQ(tk::elidedPath(name, metrics, nameWidth), name);
}

}  // namespace
