#include "pagereading.h"

#include "blocklistener.h"
#include "pagesize.h"
#include "pagewriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace app {

namespace {

using phonepage::BlockTag;
using phonepage::PageSize;

constexpr std::string_view kBlockStart = "<pre>";
constexpr std::string_view kBlockEnd = "</pre></body></html>";

// What the block's tags can make of a character: its size, bold and underline.
struct Look {
  PageSize size = PageSize::Medium;
  bool bold = false;
  bool underline = false;
};

constexpr std::size_t kLooks = 12;

std::size_t indexOf(const Look& look) {
  return static_cast<std::size_t>(look.size) * 4 + (look.bold ? 2 : 0) + (look.underline ? 1 : 0);
}

Look lookAt(std::size_t index) {
  return {static_cast<PageSize>(index / 4), (index & 2) != 0, (index & 1) != 0};
}

// A block of `lines` lines whose first line holds one character in each look, each tag
// opened inside the last so that no end tag closes another, and the other lines one plain
// character each.
std::string sampleBlock(int lines) {
  std::string block;
  for (std::size_t index = 0; index < kLooks; ++index) {
    const Look look = lookAt(index);
    if (look.size == PageSize::Large) block += "<big>";
    if (look.size == PageSize::Small) block += "<small>";
    if (look.bold) block += "<b>";
    if (look.underline) block += "<u>";
    block += 'x';
    if (look.underline) block += "</u>";
    if (look.bold) block += "</b>";
    if (look.size == PageSize::Large) block += "</big>";
    if (look.size == PageSize::Small) block += "</small>";
  }
  for (int line = 1; line < lines; ++line) block += "\r\nx";
  return block + "\r\n";
}

// The formats Qt's reading gives a page's blocks, the first character of a block, and each look.
struct Formats {
  QTextBlockFormat first;
  QTextBlockFormat middle;
  QTextBlockFormat last;
  QTextBlockFormat only;
  QTextCharFormat blockStart;
  std::array<QTextCharFormat, kLooks> looks;
};

// Reads a page of the same head and body tag around a sample block as HTML into `document`,
// which keeps what that reading gives the document itself (the frame, its background).
void readSample(QTextDocument& document, std::string_view page, int lines) {
  std::string sample(page.substr(0, page.find(kBlockStart) + kBlockStart.size()));
  sample += sampleBlock(lines);
  sample += kBlockEnd;
  QString html = QString::fromUtf8(sample.data(), static_cast<qsizetype>(sample.size()));
  // A browser reads CR LF as one line end; Qt's wrapping block would show two.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  document.setHtml(html);
}

Formats readFormats(QTextDocument& document, std::string_view page) {
  Formats formats;
  {
    QTextDocument one;
    one.setDefaultFont(document.defaultFont());
    readSample(one, page, 1);
    formats.only = one.firstBlock().blockFormat();
  }
  readSample(document, page, 3);
  const QTextBlock first = document.firstBlock();
  formats.first = first.blockFormat();
  formats.blockStart = first.charFormat();
  formats.middle = first.next().blockFormat();
  formats.last = document.lastBlock().blockFormat();
  std::size_t index = 0;
  for (auto it = first.begin(); !it.atEnd() && index < kLooks; ++it)
    for (qsizetype n = it.fragment().length(); n > 0 && index < kLooks; --n)
      formats.looks[index++] = it.fragment().charFormat();
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  all.removeSelectedText();
  return formats;
}

// A page as the page writer writes it: its head and body tag with none of the block's tags,
// the block, and the end.
bool writtenAsPage(std::string_view page) {
  const std::size_t start = page.find(kBlockStart);
  if (start == std::string_view::npos || !page.ends_with(kBlockEnd)) return false;
  const std::string_view head = page.substr(0, start);
  for (const std::string_view tag : {"<b>", "<u>", "<big>", "<small>", "<pre"})
    if (head.find(tag) != std::string_view::npos) return false;
  return head.rfind("\r\n<body ") != std::string_view::npos;
}

/// Writes a page's block into a document as Qt's reading of it as HTML does: each tag opens an
/// element and each end tag closes the innermost open one of its name with all opened inside
/// it, the look of a character that of the elements open; the line end right after "<pre>"
/// and the one before "</pre>" start no block.
class BlockInserter : public phonepage::BlockListener {
public:
  BlockInserter(QTextDocument& document, const Formats& formats) : cursor_(&document), formats_(formats) {
    cursor_.beginEditBlock();
    cursor_.setBlockFormat(formats.first);
    cursor_.setBlockCharFormat(formats.blockStart);
  }

  void text(std::u16string_view characters) override {
    // Anything else Qt reads as markup of its own.
    if (characters.find_first_of(u"<&") != std::u16string_view::npos) unlike_ = true;
    append(characters);
  }
  void tag(BlockTag tag, PageSize size) override {
    switch (tag) {
      case BlockTag::Bold: open_.push_back(Element::Bold); break;
      case BlockTag::BoldEnd: close(Element::Bold); break;
      case BlockTag::Underline: open_.push_back(Element::Underline); break;
      case BlockTag::UnderlineEnd: close(Element::Underline); break;
      case BlockTag::Size:
        if (size == PageSize::Large) open_.push_back(Element::Big);
        if (size == PageSize::Small) open_.push_back(Element::Small);
        if (size == PageSize::Medium) {
          close(Element::Big);
          close(Element::Small);
        }
        break;
    }
  }
  void entity(char32_t ch) override {
    // Qt reads the numbers 128 to 159 as the Windows letters of those codes.
    if (ch >= 0x80 && ch <= 0x9F) unlike_ = true;
    const char32_t one[] = {ch, 0};
    append(QString::fromUcs4(one).toStdU16String());
  }
  void escapedByte(unsigned char byte) override {
    // Qt knows no escape: the characters show as written.
    static constexpr char kHex[] = "0123456789abcdef";
    const char16_t escape[] = {u'\\', u'\'', static_cast<char16_t>(kHex[byte / 16]),
                               static_cast<char16_t>(kHex[byte % 16])};
    append({escape, 4});
  }
  void lineEnd() override {
    flush();
    if (!started_) {
      started_ = true;
      return;
    }
    lineEnds_.push_back(lookIndex());
  }

  /// False when the block holds what Qt reads otherwise; the document is then to be read again.
  bool finish() {
    flush();
    // The line end before "</pre>" starts no block; those before it do.
    if (!lineEnds_.empty()) lineEnds_.pop_back();
    for (const std::size_t look : lineEnds_) {
      cursor_.insertBlock(formats_.middle, formats_.looks[look]);
      ++blocks_;
    }
    cursor_.endEditBlock();
    if (blocks_ == 1)
      cursor_.setBlockFormat(formats_.only);
    else
      cursor_.setBlockFormat(formats_.last);
    return !unlike_;
  }

private:
  enum class Element { Bold, Underline, Big, Small };

  void close(Element element) {
    const auto innermost = std::find(open_.rbegin(), open_.rend(), element);
    if (innermost != open_.rend()) open_.erase(std::prev(innermost.base()), open_.end());
  }
  std::size_t lookIndex() const {
    Look look;
    for (const Element element : open_) {
      if (element == Element::Bold) look.bold = true;
      if (element == Element::Underline) look.underline = true;
      if (element == Element::Big) look.size = PageSize::Large;
      if (element == Element::Small) look.size = PageSize::Small;
    }
    return indexOf(look);
  }
  void append(std::u16string_view characters) {
    if (characters.empty()) return;
    started_ = true;
    // Line ends before the block's end are lines of their own.
    for (const std::size_t look : lineEnds_) {
      cursor_.insertBlock(formats_.middle, formats_.looks[look]);
      ++blocks_;
    }
    lineEnds_.clear();
    const std::size_t look = lookIndex();
    if (look != pendingLook_) flush();
    pendingLook_ = look;
    pending_.append(reinterpret_cast<const QChar*>(characters.data()),
                    static_cast<qsizetype>(characters.size()));
  }
  void flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, formats_.looks[pendingLook_]);
    pending_.clear();
  }

  QTextCursor cursor_;
  const Formats& formats_;
  std::vector<Element> open_;
  std::vector<std::size_t> lineEnds_;
  QString pending_;
  std::size_t pendingLook_ = 0;
  int blocks_ = 1;
  bool started_ = false;
  bool unlike_ = false;
};

// Lines of the block read together: small enough to leave no second copy of a novel's page.
constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

bool readPageInto(QTextDocument& document, std::string_view page) {
  if (!writtenAsPage(page)) return false;
  std::string_view block = page.substr(page.find(kBlockStart) + kBlockStart.size());
  block.remove_suffix(kBlockEnd.size());
  if (block.find_first_not_of("\r\n") == std::string_view::npos) return false;
  const Formats formats = readFormats(document, page);
  BlockInserter inserter(document, formats);
  std::u16string piece;
  while (!block.empty()) {
    // A tag, an entity and an escape stand within a line: the block is read in whole lines.
    std::size_t end = block.size();
    if (end > kPiece) {
      const std::size_t lineEnd = block.find('\n', kPiece);
      end = lineEnd == std::string_view::npos ? block.size() : lineEnd + 1;
    }
    const QString units = QString::fromUtf8(block.data(), static_cast<qsizetype>(end));
    phonepage::scanBlock(
        {reinterpret_cast<const char16_t*>(units.utf16()), static_cast<std::size_t>(units.size())}, inserter);
    block.remove_prefix(end);
  }
  if (inserter.finish()) return true;
  document.clear();
  return false;
}

}  // namespace app
