#include "documentmapper.h"

#include "documentbuilder.h"
#include "installedfamily.h"
#include "qtcolor.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QString qtText(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString faceOf(const QTextCharFormat& format) {
  // The face the document names, whichever family draws it.
  if (format.hasProperty(DocumentMapper::kFaceProperty))
    return format.stringProperty(DocumentMapper::kFaceProperty);
  const QVariant families = format.property(QTextFormat::FontFamilies);
  if (families.isValid()) {
    const QStringList list = families.toStringList();
    if (!list.isEmpty()) return list.front();
  }
  return {};
}

}  // namespace

QTextCharFormat DocumentMapper::toQt(const doc::CharFormat& format) {
  QTextCharFormat out;
  const QString face = QString::fromStdString(format.face);
  out.setFontFamilies(QStringList{installedFamily(face)});
  out.setProperty(kFaceProperty, face);
  out.setFontPointSize(format.halfPoints / 2.0);
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  out.setFontStrikeOut(format.strikeOut);
  out.setForeground(toQColor(format.color));
  out.setProperty(kCharsetProperty, format.charset);
  out.setFontStyleStrategy(QFont::PreferNoShaping);
  return out;
}

doc::CharFormat DocumentMapper::fromQt(const QTextCharFormat& format, const doc::CharFormat& fallback) {
  doc::CharFormat out = fallback;
  const QString face = faceOf(format);
  if (!face.isEmpty()) out.face = face.toStdString();
  if (format.hasProperty(QTextFormat::FontPointSize))
    out.halfPoints = static_cast<int>(std::lround(format.fontPointSize() * 2.0));
  if (format.hasProperty(QTextFormat::FontWeight)) out.bold = format.fontWeight() >= QFont::DemiBold;
  if (format.hasProperty(QTextFormat::FontItalic)) out.italic = format.fontItalic();
  if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
    out.underline = format.fontUnderline();
  if (format.hasProperty(QTextFormat::FontStrikeOut)) out.strikeOut = format.fontStrikeOut();
  if (format.hasProperty(QTextFormat::ForegroundBrush)) out.color = toRgb(format.foreground().color());
  if (format.hasProperty(kCharsetProperty)) out.charset = format.intProperty(kCharsetProperty);
  return out;
}

void DocumentMapper::fill(QTextDocument& document, const doc::Document& model) {
  QTextCursor cursor(&document);
  // Clearing inside the edit block makes the whole load one fresh insertion, which the
  // layout then does step by step instead of all at once.
  cursor.beginEditBlock();
  document.clear();
  if (model.paragraphs.empty()) {
    cursor.setBlockCharFormat(toQt(doc::CharFormat{}));
    cursor.setCharFormat(toQt(doc::CharFormat{}));
  } else {
    insert(cursor, model);
  }
  cursor.endEditBlock();
}

namespace {

/// Gathers text of one format, paragraph breaks included, so that a document goes in with
/// as few insertions as its formats allow; a model has few distinct formats, so their Qt
/// forms are made once each.
class Inserter {
public:
  explicit Inserter(QTextCursor& cursor) : cursor_(cursor) {}
  ~Inserter() { flush(); }

  void text(const std::u16string& text, const doc::CharFormat& format) {
    if (text.empty()) return;
    if (!pending_ || !(*pending_ == format)) {
      flush();
      pending_ = &format;
    }
    text_.append(qtText(text));
  }

  // A break inserted with text takes that text's format for the new block, which is what
  // the new paragraph needs whenever its format for typed text is the same.
  void paragraphBreak(const doc::CharFormat& endFormat) {
    if (pending_ && *pending_ == endFormat) {
      text_.append(QChar::ParagraphSeparator);
      return;
    }
    flush();
    cursor_.insertBlock(cursor_.blockFormat(), qt(endFormat));
  }

  void blockFormat(const doc::CharFormat& endFormat) { cursor_.setBlockCharFormat(qt(endFormat)); }

private:
  void flush() {
    if (pending_ && !text_.isEmpty()) cursor_.insertText(text_, qt(*pending_));
    text_.clear();
    pending_ = nullptr;
  }

  const QTextCharFormat& qt(const doc::CharFormat& format) {
    for (const auto& [model, qt] : formats_)
      if (model == format) return qt;
    formats_.emplace_back(format, DocumentMapper::toQt(format));
    return formats_.back().second;
  }

  QTextCursor& cursor_;
  const doc::CharFormat* pending_ = nullptr;
  QString text_;
  std::vector<std::pair<doc::CharFormat, QTextCharFormat>> formats_;
};

}  // namespace

void DocumentMapper::insert(QTextCursor& cursor, const doc::Document& model) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  {
    Inserter in(cursor);
    bool first = true;
    for (const doc::Paragraph& paragraph : model.paragraphs) {
      if (first) {
        // Only a block that is still empty takes the paragraph's format for typed text.
        if (cursor.block().length() == 1) in.blockFormat(paragraph.endFormat);
      } else {
        in.paragraphBreak(paragraph.endFormat);
      }
      first = false;
      for (const doc::Run& run : paragraph.runs) in.text(run.text, run.format);
    }
  }
  cursor.endEditBlock();
}

doc::Document DocumentMapper::read(const QTextDocument& document, const doc::CharFormat& fallback, int start,
                                   int end) {
  const int length = document.characterCount() - 1;
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, end);
  // A document has few distinct formats, each kept once under its index: each is read once.
  std::vector<std::optional<doc::CharFormat>> formats;
  const auto formatAt = [&](int index, auto qtFormat) -> const doc::CharFormat& {
    if (index < 0) index = 0;
    if (static_cast<std::size_t>(index) >= formats.size())
      formats.resize(static_cast<std::size_t>(index) + 1);
    std::optional<doc::CharFormat>& slot = formats[static_cast<std::size_t>(index)];
    if (!slot) slot = fromQt(qtFormat(), fallback);
    return *slot;
  };
  doc::DocumentBuilder builder;
  for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
    const int blockStart = block.position();
    if (blockStart > end) break;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int position = fragment.position();
      const int from = std::max(position, start);
      const int to = std::min(position + fragment.length(), end);
      if (from >= to) continue;
      const QString text = fragment.text();
      const QStringView part = QStringView(text).mid(from - position, to - from);
      std::u16string_view chars(reinterpret_cast<const char16_t*>(part.utf16()),
                                static_cast<std::size_t>(part.size()));
      const doc::CharFormat& format =
          formatAt(fragment.charFormatIndex(), [&] { return fragment.charFormat(); });
      // Embedded objects have no place in the model.
      if (chars.find(u'\uFFFC') == std::u16string_view::npos) {
        builder.append(chars, format);
      } else {
        std::u16string kept(chars);
        std::erase(kept, u'\uFFFC');
        builder.append(kept, format);
      }
    }
    builder.endParagraph(formatAt(block.charFormatIndex(), [&] { return block.charFormat(); }));
  }
  return builder.finish(fallback, false);
}
