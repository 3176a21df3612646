/*
 * Checks the replacement of font families the design names by installed twins, and that a
 * document's own face survives it. Expected values are worked out from the fonts of the machine
 * running the tests, so they hold with or without the twins.
 */
#include "documentmapper.h"
#include "guiapp.h"
#include "installedfamily.h"

#include <QFontDatabase>
#include <QStringList>
#include <QTextCharFormat>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

bool installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

TEST(InstalledFamily, TheDesignsFamiliesAreDrawnByAnInstalledFamily) {
  ensureApplication();
  struct Case {
    const char* design;
    const char* twin;
  };
  for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"Times", "Liberation Serif"},
                       Case{"Times New Roman", "Liberation Serif"}}) {
    const QString design = QString::fromLatin1(c.design);
    const QString twin = QString::fromLatin1(c.twin);
    const QString drawn = installedFamily(design);
    // The twin is due only when the design's family is missing and the twin is present: without
    // Arial but with Liberation Sans, "Arial" gives "Liberation Sans"; with neither, it stays
    // "Arial".
    if (installed(design) || !installed(twin))
      EXPECT_EQ(drawn, design) << c.design;
    else
      EXPECT_EQ(drawn, twin) << c.design;
  }
}

TEST(InstalledFamily, OtherFamiliesStayAsTheyAre) {
  ensureApplication();
  EXPECT_EQ(installedFamily(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
  EXPECT_EQ(installedFamily(QStringLiteral("No Such Family")), QStringLiteral("No Such Family"));
}

// Whichever family draws a run, the document keeps the face it names.
TEST(InstalledFamily, TheDocumentKeepsItsFace) {
  ensureApplication();
  doc::CharFormat format;
  format.face = "Arial";
  const QTextCharFormat shown = DocumentMapper::toQt(format);
  EXPECT_EQ(shown.fontFamilies().toStringList(), QStringList{installedFamily(QStringLiteral("Arial"))});
  // Even if the format shown carries the twin's name, the way back must yield "Arial", or a save
  // would change the document.
  EXPECT_EQ(DocumentMapper::fromQt(shown, doc::CharFormat{}).face, "Arial");
}

}  // namespace
