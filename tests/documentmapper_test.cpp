/*
 * Checks that a document model survives the trip into a QTextDocument and back.
 * DocumentMapper::fill writes the model in, read takes out all of it or a range, and insert puts
 * paragraphs in at a cursor. Each test calls ensureApplication before it touches a Qt text class.
 */
#include "documentmapper.h"
#include "guiapp.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

doc::CharFormat fmt(int halfPoints, bool bold = false, bool underline = false) {
  doc::CharFormat f;
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.underline = underline;
  f.color = {128, 0, 0};
  return f;
}

// Neighbouring runs differ in format, so none can merge and the run counts must come back exactly.
// The sample also holds what is easily lost: a tab, a line separator inside a paragraph, an odd
// size (23 half-points, or 11.5 points) and an empty paragraph whose format lives in endFormat
// alone.
doc::Document sample() {
  doc::Document d;
  doc::Paragraph p1;
  p1.runs = {{u"Привет, ", fmt(24)}, {u"world", fmt(24, true)}, {u"!", fmt(24)}};
  p1.endFormat = fmt(24);
  doc::Paragraph p2;
  p2.runs = {{u"\t", fmt(18)}, {u"x", fmt(18, false, true)}, {u" ё\u2028", fmt(18)}, {u"end", fmt(16)}};
  p2.endFormat = fmt(16);
  doc::Paragraph empty;
  empty.endFormat = fmt(23, true);
  empty.endFormat.face = "Times New Roman";
  empty.endFormat.charset = 0;
  d.paragraphs = {p1, p2, empty};
  return d;
}

TEST(DocumentMapper, RoundTripKeepsTheModel) {
  ensureApplication();
  QTextDocument doc;
  const doc::Document model = sample();
  DocumentMapper::fill(doc, model);
  EXPECT_EQ(doc.blockCount(), 3);
  const doc::Document back = DocumentMapper::read(doc, doc::CharFormat{});
  ASSERT_EQ(back.paragraphs.size(), model.paragraphs.size());
  for (std::size_t i = 0; i < back.paragraphs.size(); ++i) {
    EXPECT_EQ(back.paragraphs[i].endFormat, model.paragraphs[i].endFormat) << i;
    EXPECT_EQ(back.paragraphs[i].runs.size(), model.paragraphs[i].runs.size()) << i;
  }
  EXPECT_EQ(back, model);
}

TEST(DocumentMapper, EmptyModelGivesOneEmptyBlock) {
  ensureApplication();
  QTextDocument doc;
  doc.setPlainText("old");
  DocumentMapper::fill(doc, {});
  // The one character left is the paragraph separator Qt keeps at the end of a document; the old
  // text is gone.
  EXPECT_EQ(doc.characterCount(), 1);
  const doc::Document back = DocumentMapper::read(doc, doc::CharFormat{});
  ASSERT_EQ(back.paragraphs.size(), 1u);
  EXPECT_TRUE(back.paragraphs[0].runs.empty());
}

TEST(DocumentMapper, ReadsARangeAcrossParagraphs) {
  ensureApplication();
  QTextDocument doc;
  // Positions count characters and breaks: «Привет, » fills 0 to 7, "world" 8 to 12, "!" is 13,
  // the break 14, the tab 15 and "x" 16. The end, 17, is not included.
  DocumentMapper::fill(doc, sample());
  // "world!" + break + "\tx"
  const doc::Document part = DocumentMapper::read(doc, doc::CharFormat{}, 8, 17);
  ASSERT_EQ(part.paragraphs.size(), 2u);
  ASSERT_EQ(part.paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(part.paragraphs[0].runs[0].text, u"world");
  EXPECT_TRUE(part.paragraphs[0].runs[0].format.bold);
  EXPECT_EQ(part.paragraphs[0].runs[1].text, u"!");
  ASSERT_EQ(part.paragraphs[1].runs.size(), 2u);
  EXPECT_EQ(part.paragraphs[1].runs[1].text, u"x");
}

TEST(DocumentMapper, InsertSplitsTheBlockAtTheCursor) {
  ensureApplication();
  QTextDocument doc;
  DocumentMapper::fill(doc, sample());
  QTextCursor c(&doc);
  c.setPosition(2);
  doc::Document two;
  // Two paragraphs bring one break: the first joins the text left of position 2, the last takes
  // over the text to its right.
  two.paragraphs = {doc::Paragraph{{{u"A", fmt(18)}}, fmt(18)}, doc::Paragraph{{{u"B", fmt(18)}}, fmt(18)}};
  DocumentMapper::insert(c, two);
  EXPECT_EQ(doc.firstBlock().text(), QString::fromUtf8("ПрA"));
  EXPECT_EQ(doc.firstBlock().next().text(), QString::fromUtf8("Bивет, world!"));
}

TEST(DocumentMapper, MissingPropertiesComeFromTheFallback) {
  ensureApplication();
  doc::CharFormat fallback;
  fallback.face = "Arial";
  fallback.halfPoints = 18;
  QTextCharFormat bare;
  // The weight is the one property set, so face and size must come from the fallback.
  bare.setFontWeight(QFont::Bold);
  const doc::CharFormat f = DocumentMapper::fromQt(bare, fallback);
  EXPECT_EQ(f.face, "Arial");
  EXPECT_EQ(f.halfPoints, 18);
  EXPECT_TRUE(f.bold);
  EXPECT_EQ(f.charset, 204);
}

}  // namespace
