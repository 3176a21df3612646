#include "pagereading.h"

#include "guiapp.h"
#include "pagewriter.h"
#include "testdata.h"

#include <QDebug>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lectorel::testing::testData;
using phonepage::PageKind;

// Every property of a format, in the order of their keys.
std::string describe(const QTextFormat& format) {
  std::string described;
  const QMap<int, QVariant> properties = format.properties();
  for (auto it = properties.begin(); it != properties.end(); ++it)
    described += ' ' + std::to_string(it.key()) + '=' + QDebug::toString(it.value()).toStdString();
  return described;
}

// What the preview shows of a document: the document's own settings and frame, then each block
// with its formats and its text in runs of one character format.
std::string describe(const QTextDocument& document) {
  std::string described = "margin " + std::to_string(document.documentMargin()) + " wrap " +
                          std::to_string(document.defaultTextOption().wrapMode()) + " title " +
                          document.metaInformation(QTextDocument::DocumentTitle).toStdString() + "\nframe" +
                          describe(document.rootFrame()->frameFormat()) + '\n';
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    described += "block" + describe(block.blockFormat()) + "\n  starts" + describe(block.charFormat()) + '\n';
    QTextCharFormat format;
    QString run;
    const auto flush = [&] {
      if (run.isEmpty()) return;
      described += "  [" + run.toStdString() + "]" + describe(format) + '\n';
      run.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat() != format) flush();
      format = it.fragment().charFormat();
      run += it.fragment().text();
    }
    flush();
  }
  return described;
}

// The page read as HTML, as the preview read every page before.
std::string asHtmlShowsIt(const std::string& page) {
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  document.setUndoRedoEnabled(false);
  QString html = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  document.setHtml(html);
  return describe(document);
}

// The page read into the document model and written into the document.
std::string asReadShowsIt(const std::string& page, bool& read) {
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  document.setUndoRedoEnabled(false);
  read = app::readPageInto(document, page);
  return describe(document);
}

doc::CharFormat look(int halfPoints, bool bold = false, bool underline = false) {
  doc::CharFormat format;
  format.halfPoints = halfPoints;
  format.bold = bold;
  format.underline = underline;
  return format;
}

doc::Paragraph paragraph(std::vector<doc::Run> runs) {
  const doc::CharFormat end = runs.empty() ? doc::CharFormat{} : runs.back().format;
  return {std::move(runs), end};
}

// Documents whose pages hold what a page can hold where Qt's reading could go its own way:
// empty lines first, last and between, sizes changing straight to another, bold and underline
// crossing each other and lines, markup, entities and tabs typed as text, a size no tag names.
std::vector<doc::Document> edgeDocuments() {
  const doc::CharFormat medium = look(18), large = look(24), small = look(16);
  return {
      {{paragraph({{u"Одна строка", medium}})}},
      {{paragraph({}), paragraph({{u"после пустой", large}}), paragraph({})}},
      {{paragraph({{u"крупно", large}, {u"мелко", small}, {u"крупно", large}}), paragraph({}),
        paragraph({{u"мелко до конца строки", small}}), paragraph({{u"дальше", medium}})}},
      {{paragraph({{u"жир", look(18, true)},
                   {u"жир и черта", look(18, true, true)},
                   {u"черта", look(18, false, true)}}),
        paragraph({{u"черта через строку", look(24, false, true)}}),
        paragraph({{u" ", look(16, true)}, {u"a<b>&c</pre>\\'cf\tтаб", look(20)}, {u"конец ", medium}})}},
      {{paragraph({{u"строка\u2028с переносом", look(18, true)}}), paragraph({{u"  ", medium}}),
        paragraph({{u"ё", look(16, false, true)}})}},
  };
}

// A document longer than the pieces the page is read in, its looks changing at random, the
// line ends falling inside and outside every look.
doc::Document longDocument() {
  unsigned seed = 2026;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const int sizes[] = {24, 18, 16, 20};
  doc::Document document;
  while (document.paragraphs.size() < 900) {
    std::vector<doc::Run> runs;
    for (unsigned n = next() % 12; n > 0; --n)
      runs.push_back({next() % 3 == 0 ? u"слово и ещё слово " : u"text & <more> ",
                      look(sizes[next() % 4], next() % 3 == 0, next() % 4 == 0)});
    document.paragraphs.push_back(paragraph(std::move(runs)));
  }
  return document;
}

std::vector<std::pair<std::string, std::string>> pages() {
  std::vector<std::pair<std::string, std::string>> pages;
  for (const char* fixture :
       {"convert/example.htm", "convert/example.smartphone.htm", "convert/hostile.htm", "convert/groups.htm",
        "convert/legacy-escaped.htm", "app/story.htm", "cli/story.htm"})
    pages.emplace_back(fixture, testData(fixture));
  Settings settings;
  int made = 0;
  for (const doc::Document& document : edgeDocuments()) {
    ++made;
    for (const PageKind kind : {PageKind::Classic, PageKind::Smartphone})
      pages.emplace_back(
          "document " + std::to_string(made) + (kind == PageKind::Smartphone ? " smartphone" : ""),
          phonepage::writePage(document, settings, kind));
  }
  pages.emplace_back("long document", phonepage::writePage(longDocument(), settings));
  settings.pageBackground = {10, 20, 30};
  settings.pageSizes = {14, 11, 7};
  pages.emplace_back("other settings",
                     phonepage::writePage(edgeDocuments()[2], settings, PageKind::Smartphone));
  return pages;
}

TEST(PageReadingTest, ThePageShowsAsItsHtmlReadingShowsIt) {
  lectorel::testing::ensureApplication();
  for (const auto& [name, page] : pages()) {
    SCOPED_TRACE(name);
    bool read = false;
    const std::string shown = asReadShowsIt(page, read);
    EXPECT_TRUE(read);
    EXPECT_EQ(shown, asHtmlShowsIt(page));
  }
}

TEST(PageReadingTest, AnEmptyBlockOrAnotherPageIsLeftToTheHtmlReading) {
  lectorel::testing::ensureApplication();
  for (const std::string& page :
       {phonepage::writePage({{paragraph({})}}, {}), std::string("<html><body>Hi</body></html>"),
        testData("cli/not-a-page.htm")}) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(app::readPageInto(document, page)) << page;
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
  }
}

}  // namespace
