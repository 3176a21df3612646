// The two kinds of phone page in a real browser: headless Chromium lays both out on a
// telephone's screen, 360 pixels wide, and reports back what it made of them. Skips when no
// Chromium is installed or it cannot start here.

#include "pagewriter.h"
#include "rtfreader.h"
#include "guiapp.h"
#include "plaintextreader.h"
#include "rtfwriter.h"
#include "testdata.h"
#include "textstructure.h"
#include "wrappedtext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

using phonepage::PageKind;

constexpr int kScreenWidth = 360;
constexpr int kScreenHeight = 640;
constexpr int kGap = 20;
constexpr int kBrowserSeconds = 90;

// Dark red text, a bold word and a paragraph far wider than the screen, as the editor writes them.
std::string documentRtf() {
  std::string paragraph;
  for (int i = 0; i < 8; ++i) paragraph += "Lectorel prepares texts for reading on a telephone. ";
  return "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
         "{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
         "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 " +
         paragraph +
         "\\par\r\n"
         "\\b Bold\\b0  and plain.\\par\r\n}\r\n";
}

const Rgb kBackground{255, 255, 204};

// Both pages side by side, each in a frame of a telephone's screen; once they are laid out
// the script leaves its measurements in the document, which the browser then prints.
const char* const kProbe = R"(<html><body style="margin:0">
<iframe id="classic" src="classic.htm" width="360" height="640" style="border:0;position:absolute;left:0;top:0"></iframe>
<iframe id="smartphone" src="smartphone.htm" width="360" height="640" style="border:0;position:absolute;left:380px;top:0"></iframe>
<script>
function measure(id) {
  var page = document.getElementById(id).contentDocument, root = page.documentElement;
  return {client: root.clientWidth, scroll: root.scrollWidth,
          color: getComputedStyle(page.body).color, background: getComputedStyle(page.body).backgroundColor,
          bold: getComputedStyle(page.querySelector("pre b")).fontWeight,
          boldText: page.querySelector("pre b").textContent};
}
window.onload = function () {
  var probe = document.createElement("pre");
  probe.id = "probe";
  probe.hidden = true;
  probe.textContent = JSON.stringify({classic: measure("classic"), smartphone: measure("smartphone")});
  document.body.appendChild(probe);
};
</script></body></html>)";

bool writeFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

QString chromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!found.isEmpty()) return found;
  }
  return {};
}

// What a run of the browser on a probe page gave: the probe's figures, or why there are none.
struct ProbeRun {
  QJsonObject figures;
  QString skipped;  // empty when the figures are there
};

// Lays the probe page out in headless Chromium, the frames' pages read from its folder, and
// takes the figures its script left in the document, which the browser prints.
ProbeRun runProbe(const QTemporaryDir& dir, const QStringList& extraArguments) {
  const QString browser = chromium();
  if (browser.isEmpty()) return {{}, QStringLiteral("no chromium installed")};
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
  environment.insert(QStringLiteral("HOME"), dir.path());
  run.setProcessEnvironment(environment);
  QStringList arguments = {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                           QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                           QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
                           // The frames' pages are read from the probe's folder.
                           QStringLiteral("--allow-file-access-from-files"),
                           QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile"))};
  arguments << extraArguments << QStringLiteral("--dump-dom")
            << QUrl::fromLocalFile(dir.filePath(QStringLiteral("probe.htm"))).toString();
  run.start(browser, arguments);
  if (!run.waitForStarted()) return {{}, QStringLiteral("chromium did not start: ") + run.errorString()};
  if (!run.waitForFinished(kBrowserSeconds * 1000)) {
    run.kill();
    run.waitForFinished();
    return {{}, QStringLiteral("chromium did not finish within %1 s").arg(kBrowserSeconds)};
  }
  const QString dom = QString::fromUtf8(run.readAllStandardOutput());
  const QRegularExpressionMatch probe =
      QRegularExpression(QStringLiteral("<pre id=\"probe\" hidden=\"\">(.*)</pre>"),
                         QRegularExpression::DotMatchesEverythingOption)
          .match(dom);
  if (run.exitStatus() != QProcess::NormalExit || !probe.hasMatch())
    return {{},
            QStringLiteral("chromium could not lay the pages out here: ") +
                QString::fromUtf8(run.readAllStandardError()).right(400)};
  std::cout << "browser figures: " << probe.captured(1).toStdString() << '\n';
  // The figures are JSON written as the text of an element: "&", "<" and ">" come as entities.
  QString json = probe.captured(1);
  json.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return {QJsonDocument::fromJson(json.toUtf8()).object(), {}};
}

int pixelsOf(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

TEST(PhonePageInBrowser, SmartphonePageWrapsOnAPhoneScreenAndTheClassicOneDoesNot) {
  lectorel::testing::ensureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Settings settings;
  settings.pageBackground = kBackground;
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("classic.htm")),
                        phonepage::writePage(rtf::readRtf(documentRtf()), settings, PageKind::Classic)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("smartphone.htm")),
                        phonepage::writePage(rtf::readRtf(documentRtf()), settings, PageKind::Smartphone)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("probe.htm")), kProbe));

  const QString shot = dir.filePath(QStringLiteral("shot.png"));
  const ProbeRun run =
      runProbe(dir, {QStringLiteral("--window-size=%1,%2").arg(2 * kScreenWidth + kGap).arg(kScreenHeight),
                     QStringLiteral("--screenshot=") + shot});
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  const QJsonObject& figures = run.figures;
  const QJsonObject classic = figures[QStringLiteral("classic")].toObject();
  const QJsonObject smartphone = figures[QStringLiteral("smartphone")].toObject();
  EXPECT_EQ(classic[QStringLiteral("client")].toInt(), kScreenWidth);
  EXPECT_EQ(smartphone[QStringLiteral("client")].toInt(), kScreenWidth);
  EXPECT_EQ(smartphone[QStringLiteral("scroll")].toInt(), kScreenWidth) << "the smartphone page wraps";
  EXPECT_GT(classic[QStringLiteral("scroll")].toInt(), 2 * kScreenWidth)
      << "the classic page runs on sideways";
  for (const QJsonObject& page : {classic, smartphone}) {
    EXPECT_EQ(page[QStringLiteral("color")].toString(), QStringLiteral("rgb(128, 0, 0)"));
    EXPECT_EQ(page[QStringLiteral("background")].toString(), QStringLiteral("rgb(255, 255, 204)"));
    EXPECT_EQ(page[QStringLiteral("bold")].toString(), QStringLiteral("700"));
    EXPECT_EQ(page[QStringLiteral("boldText")].toString(), QStringLiteral("Bold"));
  }

  // What the screen shows: each page's background and its text in its colour.
  const QImage picture(shot);
  ASSERT_FALSE(picture.isNull());
  const QRect screens[] = {QRect(0, 0, kScreenWidth, kScreenHeight),
                           QRect(kScreenWidth + kGap, 0, kScreenWidth, kScreenHeight)};
  for (const QRect& screen : screens) {
    EXPECT_EQ(picture.pixelColor(screen.center().x(), screen.bottom() - 10), QColor(255, 255, 204));
    const int inTextColour = pixelsOf(picture, screen, QColor(128, 0, 0));
    std::cout << "screen at x " << screen.left() << ": " << inTextColour << " pixels in the text colour\n";
    EXPECT_GT(inTextColour, 50);
  }
  picture.save(QStringLiteral(LECTOREL_RENDER_DIR "/phonepage-browser.png"));
}

// A smartphone page in a frame of a telephone's screen; the probe reports how the block is set
// (its font, its line height, whether narrow and wide letters differ in width, as they do in
// a proportional font) and, for each paragraph between the block's line ends, the lines it
// takes, the widest of them and the narrowest but its last, its right edge and how many of its
// words a line end parts.
const char* const kParagraphProbe = R"(<html><body style="margin:0">
<iframe id="page" src="smartphone.htm" width="360" height="640" style="border:0"></iframe>
<script>
function linesOf(range) {
  var tops = {}, widest = 0, right = 0;
  Array.prototype.forEach.call(range.getClientRects(), function (r) {
    if (r.width <= 0) return;
    var top = Math.round(r.top);
    tops[top] = (tops[top] || 0) + r.width;
    widest = Math.max(widest, tops[top]);
    right = Math.max(right, r.right);
  });
  var rows = Object.keys(tops).map(Number).sort(function (a, b) { return a - b; });
  var narrowest = widest;
  rows.slice(0, -1).forEach(function (top) { narrowest = Math.min(narrowest, tops[top]); });
  return {lines: rows.length, widest: Math.round(widest), right: Math.round(right),
          narrowestButLast: Math.round(narrowest)};
}
function widthOf(page, pre, text) {
  var span = page.createElement("span");
  span.textContent = text;
  pre.appendChild(span);
  var width = span.getBoundingClientRect().width;
  pre.removeChild(span);
  return width;
}
window.onload = function () {
  var page = document.getElementById("page").contentDocument, pre = page.querySelector("pre");
  // The block's text runs through the text nodes of its size and bold tags: a place in it is
  // a node and an offset there.
  var style = getComputedStyle(pre), walker = page.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  var nodes = [], text = "", paragraphs = [];
  while (walker.nextNode()) {
    nodes.push({node: walker.currentNode, start: text.length});
    text += walker.currentNode.data;
  }
  function rangeOf(from, to) {
    var range = page.createRange();
    for (var i = nodes.length - 1; i >= 0; --i)
      if (nodes[i].start <= from) { range.setStart(nodes[i].node, from - nodes[i].start); break; }
    for (var i = nodes.length - 1; i >= 0; --i)
      if (nodes[i].start <= to) { range.setEnd(nodes[i].node, to - nodes[i].start); break; }
    return range;
  }
  for (var start = 0, end; (end = text.indexOf("\n", start)) >= 0; start = end + 1) {
    if (end == start) continue;
    var shape = linesOf(rangeOf(start, end)), parted = 0;
    for (var at = start; at < end; ) {
      var space = text.indexOf(" ", at);
      if (space < 0 || space > end) space = end;
      if (linesOf(rangeOf(at, space)).lines > 1) ++parted;
      at = space + 1;
    }
    shape.partedWords = parted;
    paragraphs.push(shape);
  }
  var probe = document.createElement("pre");
  probe.id = "probe";
  probe.hidden = true;
  probe.textContent = JSON.stringify({
    font: style.fontFamily, fontSize: parseFloat(style.fontSize), lineHeight: parseFloat(style.lineHeight),
    narrow: widthOf(page, pre, "iiiiiiiiii"), wide: widthOf(page, pre, "MMMMMMMMMM"),
    width: page.documentElement.clientWidth, scroll: page.documentElement.scrollWidth,
    paragraphs: paragraphs});
  document.body.appendChild(probe);
};
</script></body></html>)";

// Paragraphs of one long line each, as a text typed for a phone has them: on a smartphone page
// each wraps at the screen's width between words into lines of its own, in a proportional font
// with room between the lines.
TEST(PhonePageInBrowser, SmartphoneParagraphsWrapWholeInAProportionalFont) {
  lectorel::testing::ensureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::string text;
  const char* const sentences[] = {"Lectorel prepares texts for reading on a telephone. ",
                                   "Каждый абзац набран одной длинной строкой без переносов. ",
                                   "Short words and some rather extraordinarily lengthy ones. "};
  for (const char* sentence : sentences) {
    for (int i = 0; i < 6; ++i) text += sentence;
    text.pop_back();
    text += "\r\n";
  }
  const doc::Document document = rtf::readPlainText(text, doc::CharFormat{});
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("smartphone.htm")),
                        phonepage::writePage(document, Settings{}, PageKind::Smartphone)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("probe.htm")), kParagraphProbe));

  const ProbeRun run =
      runProbe(dir, {QStringLiteral("--window-size=%1,%2").arg(kScreenWidth).arg(kScreenHeight)});
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  const QJsonObject& figures = run.figures;
  EXPECT_EQ(figures[QStringLiteral("font")].toString(), QStringLiteral("sans-serif"));
  EXPECT_NEAR(
      figures[QStringLiteral("lineHeight")].toDouble() / figures[QStringLiteral("fontSize")].toDouble(), 1.4,
      0.05);
  EXPECT_LT(figures[QStringLiteral("narrow")].toDouble() * 2, figures[QStringLiteral("wide")].toDouble())
      << "narrow and wide letters take the same room: a monospaced font";
  EXPECT_EQ(figures[QStringLiteral("width")].toInt(), kScreenWidth);
  EXPECT_EQ(figures[QStringLiteral("scroll")].toInt(), kScreenWidth) << "the page runs on sideways";
  const QJsonArray paragraphs = figures[QStringLiteral("paragraphs")].toArray();
  ASSERT_EQ(paragraphs.size(), 3);
  for (const QJsonValue& value : paragraphs) {
    const QJsonObject paragraph = value.toObject();
    EXPECT_GE(paragraph[QStringLiteral("lines")].toInt(), 4) << "a paragraph wraps into lines";
    EXPECT_LE(paragraph[QStringLiteral("right")].toInt(), kScreenWidth) << "a line runs past the screen";
    EXPECT_GT(paragraph[QStringLiteral("widest")].toInt(), kScreenWidth * 2 / 3) << "the lines are filled";
    EXPECT_EQ(paragraph[QStringLiteral("partedWords")].toInt(), 0) << "a line end parts a word";
  }
}

// A text wrapped at a fixed width, given its structure as the window's «Подготовить для чтения»
// does: on a smartphone page each paragraph flows whole at the screen's width, every line but
// its last filled, where the old line ends would leave short ragged lines.
TEST(PhonePageInBrowser, APreparedWrappedTextFlowsInWholeParagraphs) {
  lectorel::testing::ensureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Settings settings;
  const doc::Document lines = rtf::readPlainText(lectorel::testing::wrappedStory(), doc::CharFormat{});
  ASSERT_TRUE(structure::looksHardWrapped(lines));
  const structure::Structured prepared = structure::prepareForReading(lines, settings);
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("smartphone.htm")),
                        phonepage::writePage(prepared.document, settings, PageKind::Smartphone)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("probe.htm")), kParagraphProbe));

  const ProbeRun run =
      runProbe(dir, {QStringLiteral("--window-size=%1,%2").arg(kScreenWidth).arg(kScreenHeight)});
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  EXPECT_EQ(run.figures[QStringLiteral("scroll")].toInt(), kScreenWidth) << "the page runs on sideways";
  const QJsonArray shown = run.figures[QStringLiteral("paragraphs")].toArray();
  const std::vector<lectorel::testing::StoryPart> parts = lectorel::testing::wrappedStoryParts();
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(parts.size())) << "a paragraph for each of the story's";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const QJsonObject paragraph = shown[static_cast<qsizetype>(i)].toObject();
    // A browser may break «когда-то» after its hyphen, so parted words are not counted here.
    EXPECT_LE(paragraph[QStringLiteral("right")].toInt(), kScreenWidth) << i;
    if (parts[i].heading) continue;
    EXPECT_GE(paragraph[QStringLiteral("lines")].toInt(), 4) << i;
    EXPECT_GT(paragraph[QStringLiteral("narrowestButLast")].toInt(), kScreenWidth * 2 / 3)
        << i << ": a short line inside a paragraph";
  }
}

// Both kinds of page of a text full of markup, scripts and entities, each in a frame; the
// probe reports what the browser built of each: the block's text, every element, the number
// of comments and images, and the title, which the text's scripts would change.
const char* const kHostileProbe = R"(<html><body>
<iframe id="classic" src="classic.htm"></iframe>
<iframe id="smartphone" src="smartphone.htm"></iframe>
<script>
function built(id) {
  var page = document.getElementById(id).contentDocument;
  var names = Array.prototype.map.call(page.querySelectorAll("*"), function (e) { return e.localName; });
  var inBlock = Array.prototype.map.call(page.querySelectorAll("pre *"), function (e) { return e.localName; });
  var comments = 0, walker = page.createTreeWalker(page, NodeFilter.SHOW_COMMENT);
  while (walker.nextNode()) ++comments;
  var blocks = page.querySelectorAll("pre");
  return {text: blocks.length == 1 ? blocks[0].textContent : null, elements: names.join(" "),
          inBlock: inBlock.join(" "), comments: comments, images: page.images.length, title: page.title};
}
window.onload = function () {
  var probe = document.createElement("pre");
  probe.id = "probe";
  probe.hidden = true;
  probe.textContent = JSON.stringify({classic: built("classic"), smartphone: built("smartphone")});
  document.body.appendChild(probe);
};
</script></body></html>)";

// The text of the hostile fixture: saved as a page, a browser shows exactly it and builds nothing of it.
TEST(PhonePageInBrowser, AHostileTextShowsExactlyAndBuildsNoMarkup) {
  lectorel::testing::ensureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string text = lectorel::testing::testData("convert/hostile.txt");
  const std::string rtf = rtf::writeRtf(rtf::readPlainText(text, doc::CharFormat{}));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("classic.htm")),
                        phonepage::writePage(rtf::readRtf(rtf), Settings{}, PageKind::Classic)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("smartphone.htm")),
                        phonepage::writePage(rtf::readRtf(rtf), Settings{}, PageKind::Smartphone)));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("probe.htm")), kHostileProbe));

  const ProbeRun run = runProbe(dir, {});
  if (!run.skipped.isEmpty()) GTEST_SKIP() << run.skipped.toStdString();
  // Each line of the text ends with a line end on the page, the last one too; the browser
  // reads each CR LF as one LF.
  const QString shown = QString::fromStdString(text) + u'\n';
  const std::pair<const char*, QString> pages[] = {
      {"classic", QStringLiteral("html head meta meta meta body pre")},
      {"smartphone", QStringLiteral("html head meta meta meta meta style body pre")},
  };
  for (const auto& [kind, elements] : pages) {
    const QJsonObject page = run.figures[QString::fromLatin1(kind)].toObject();
    EXPECT_EQ(page[QStringLiteral("text")].toString(), shown) << kind;
    EXPECT_EQ(page[QStringLiteral("elements")].toString(), elements) << kind;
    EXPECT_EQ(page[QStringLiteral("inBlock")].toString(), QString()) << kind;
    EXPECT_EQ(page[QStringLiteral("comments")].toInt(-1), 0) << kind;
    EXPECT_EQ(page[QStringLiteral("images")].toInt(-1), 0) << kind;
    EXPECT_EQ(page[QStringLiteral("title")].toString(QStringLiteral("<none>")), QString())
        << kind << ": a script ran";
  }
}

}  // namespace
