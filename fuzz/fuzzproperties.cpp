/*
 * Runs readers, writers and codecs on arbitrary bytes and returns the first property that fails as
 * a message, or nullopt. Many checks reach one result by two routes, such as a whole document
 * against a streamed page, or a document against itself written and read back, and compare the
 * two. checkDocument is the shared soundness test for documents, and difference names the first
 * place where two of them part. The table in targets ties each check to the name it is run by.
 */
#include "fuzzproperties.h"

#include "bookchapters.h"
#include "bookfile.h"
#include "cp1251.h"
#include "documentproperty.h"
#include "readerproperties.h"
#include "lenientutf8.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "settings.h"
#include "textstructure.h"
#include "textfileproperty.h"
#include "utf8.h"
#include "wordlanguage.h"
#include "wordlist.h"

#include <cstdint>

namespace fuzzcheck {
namespace {

constexpr int kMaxHalfPoints = rtf::RtfReader::kMaxHalfPoints;

Verdict checkFormat(const doc::CharFormat& f) {
  const auto component = [](int c) { return c >= 0 && c <= 255; };
  if (!component(f.color.red) || !component(f.color.green) || !component(f.color.blue)) {
    return "colour component outside 0..255";
  }
  if (f.halfPoints < 1 || f.halfPoints > kMaxHalfPoints) {
    return "size outside 1.." + std::to_string(kMaxHalfPoints) +
           " half-points: " + std::to_string(f.halfPoints);
  }
  return std::nullopt;
}

// Where two documents first differ, for the report.
std::string difference(const doc::Document& a, const doc::Document& b) {
  // The counts are compared first because the loops use the indices of a for b as well; the same
  // goes for the runs of each pair of paragraphs.
  if (a.paragraphs.size() != b.paragraphs.size()) {
    return std::to_string(a.paragraphs.size()) + " paragraphs, then " + std::to_string(b.paragraphs.size());
  }
  for (std::size_t i = 0; i < a.paragraphs.size(); ++i) {
    const doc::Paragraph& p = a.paragraphs[i];
    const doc::Paragraph& q = b.paragraphs[i];
    if (p.runs.size() != q.runs.size()) {
      return "paragraph " + std::to_string(i) + ": " + std::to_string(p.runs.size()) + " runs, then " +
             std::to_string(q.runs.size());
    }
    for (std::size_t k = 0; k < p.runs.size(); ++k) {
      if (p.runs[k].text != q.runs[k].text)
        return "paragraph " + std::to_string(i) + " run " + std::to_string(k) + ": text";
      if (p.runs[k].format != q.runs[k].format)
        return "paragraph " + std::to_string(i) + " run " + std::to_string(k) + ": format";
    }
    if (p.endFormat != q.endFormat) return "paragraph " + std::to_string(i) + ": end format";
  }
  return "no difference";
}

}  // namespace

Verdict checkDocument(const doc::Document& doc) {
  if (doc.paragraphs.empty()) return "a document without paragraphs";
  for (const doc::Paragraph& p : doc.paragraphs) {
    if (Verdict v = checkFormat(p.endFormat)) return v;
    for (const doc::Run& run : p.runs) {
      if (Verdict v = checkFormat(run.format)) return v;
      for (char16_t ch : run.text) {
        // CR and LF fail here too, so a reader may not leave them in the text; U+2028, a break
        // inside a paragraph, lies above 0x20 and passes.
        if (ch < 0x20 && ch != u'\t') return "a control character in the text: " + std::to_string(int(ch));
      }
    }
  }
  return std::nullopt;
}

// The lead byte sets the length, the first payload bits and the least value that length may
// encode; each continuation byte then adds six bits. D1 91 gives 0x11, then 0x11 << 6 | 0x11 =
// 0x451, which is ё.
bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t ch;
    char32_t min;
    if (b0 < 0x80) {
      ++i;
      continue;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 2, min = 0x80, ch = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 3, min = 0x800, ch = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 4, min = 0x10000, ch = b0 & 0x07;
    } else {
      // Reached by a stray continuation byte, by C0 and C1, which could only begin overlong forms,
      // and by F5 to FF, which lie past U+10FFFF.
      return false;
    }
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      ch = (ch << 6) | (b & 0x3F);
    }
    // The lead byte alone does not settle these: E0 80 80 decodes to 0, below 0x800, ED A0 80 to
    // the surrogate D800, and F4 90 80 80 to 0x110000.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return false;
    i += n;
  }
  return true;
}

namespace {

// A reader that never takes a stretch of text at once: every byte comes as its token.
class TokenByTokenReader : public rtf::RtfReader {
public:
  std::size_t textStretch(std::string_view) override { return 0; }
};

}  // namespace

Verdict checkRtfReader(std::string_view bytes) {
  rtf::RtfReader stretches;
  const doc::Document doc = stretches.read(bytes);
  TokenByTokenReader tokens;
  // Both readings must agree in what they report through repairs() as well as in the document.
  // After that, checking one of the two equal documents is enough.
  if (tokens.read(bytes) != doc || tokens.repairs() != stretches.repairs())
    return "text taken in stretches reads otherwise than token by token";
  return checkDocument(doc);
}

Verdict checkExport(std::string_view bytes) {
  const Settings settings;
  rtf::RtfRepairs repairs;
  // The reference route reads the whole document and then writes it; the page made straight from
  // the bytes must equal it, with equal repairs.
  const doc::Document doc = rtf::readRtf(bytes, &repairs);
  const std::string page = phonepage::writePage(doc, settings);
  rtf::RtfRepairs streamedRepairs;
  if (phonepage::pageOfRtf(bytes, settings, phonepage::PageKind::Classic, &streamedRepairs) != page)
    return "the page written as the paragraphs are read differs from the document's";
  if (streamedRepairs != repairs) return "the page written as the paragraphs are read tells other repairs";
  // Only equality is tested for this kind; the UTF-8, ending and import tests below look at the
  // page written first.
  if (phonepage::pageOfRtf(bytes, settings, phonepage::PageKind::Smartphone) !=
      phonepage::writePage(doc, settings, phonepage::PageKind::Smartphone))
    return "the smartphone page written as the paragraphs are read differs from the document's";
  if (!isValidUtf8(page)) return "the page is not valid UTF-8";
  if (!page.ends_with("</pre></body></html>")) return "the page does not end its block";
  if (!phonepage::importPage(page, settings)) return "the import refuses the exported page";
  return std::nullopt;
}

// The page's characters as the import reads them, each as the byte of Windows-1251 the import
// once made of it, with the stand-in for a character the code page lacks: what
// codec::cp1251::fromUtf8 gives, the pages' reading of old.
std::string asCodePage(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size())
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[++i] - 0xDC00);
    const std::optional<unsigned char> byte =
        ch < 0x20 ? std::optional<unsigned char>(static_cast<unsigned char>(ch))
                  : codec::cp1251::fromUnicode(ch);
    out += byte ? static_cast<char>(*byte) : codec::cp1251::kStandIn;
  }
  return out;
}

Verdict checkImport(std::string_view bytes) {
  const Settings settings;
  // This must hold for any bytes, page or not, so it is tested before the import can refuse them.
  if (asCodePage(phonepage::lenientUtf16(bytes)) != codec::cp1251::fromUtf8(bytes)) {
    return "the page's characters are not those of the reading of old";
  }
  const std::optional<phonepage::ImportResult> imported = phonepage::importPage(bytes, settings);
  // The name is looked for in the page's text, after its UTF-8 is decoded.
  const bool named =
      codec::cp1251::fromUtf8(bytes).find(codec::cp1251::fromUtf8(settings.productName)) != std::string::npos;
  // Together with the next test this makes the rule exact: the import accepts the bytes if and
  // only if the product name is found in them.
  if (!imported) {
    return named ? Verdict("a page with the product name was refused") : std::nullopt;
  }
  if (!named) return "a text without the product name was taken as a page";
  const doc::Document& doc = imported->document;
  if (Verdict v = checkDocument(doc)) return "the imported document is unsound: " + *v;
  // The RTF that `import` writes reads back as the document the page opens as.
  const std::optional<phonepage::PageRtf> asRtf = phonepage::importPageAsRtf(bytes, settings);
  if (!asRtf) return "the page is refused as RTF";
  if (asRtf->background != imported->background) return "the page's RTF has another background";
  // Reading the RTF must end at the same model as the direct import, formats included. The
  // background is returned beside the document, so it was compared on its own.
  const doc::Document fromRtf = rtf::readRtf(asRtf->rtf);
  if (fromRtf != doc) return "the page's RTF reads as another document: " + difference(doc, fromRtf);
  const std::string page = phonepage::writePage(doc, settings);
  if (!isValidUtf8(page)) return "the page saved again is not valid UTF-8";
  if (!phonepage::importPage(page, settings)) return "the page saved again is refused";
  return std::nullopt;
}

// Windows-1251 bytes as UTF-8, the unassigned byte as a zero byte, as pages were once written.
std::string windows1251AsUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const char32_t ch = codec::cp1251::toUnicode(static_cast<unsigned char>(c));
    codec::appendUtf8(out, ch == codec::cp1251::kUnassigned ? U'\0' : ch);
  }
  return out;
}

Verdict checkCodecs(std::string_view bytes) {
  const std::string utf8 = windows1251AsUtf8(bytes);
  if (!isValidUtf8(utf8)) return "Windows-1251 as UTF-8 is invalid UTF-8";
  // Back again, every byte returns except the unassigned one, which the
  // export wrote as a zero byte.
  std::string expected(bytes);
  for (char& c : expected) {
    // 0x98 is the byte Windows-1251 leaves unassigned: the bytes 41 98 are expected back as 41 00.
    if (static_cast<unsigned char>(c) == 0x98) c = '\0';
  }
  if (codec::cp1251::fromUtf8(utf8) != expected) return "fromUtf8 of x as UTF-8 differs from x";

  const std::string back = codec::cp1251::fromUtf8(bytes);
  if (back.size() > bytes.size()) return "fromUtf8 grew the text";
  // The buffer has the input's size, which is enough only if the output is no longer than the
  // input; that is why the length is tested first. The returned count then cuts the buffer to the
  // text.
  std::string buffer(bytes.size(), '\0');
  buffer.resize(codec::cp1251::fromUtf8(bytes, buffer.data()));
  if (buffer != back) return "the two forms of fromUtf8 differ";

  // Each three bytes make a number that the modulo brings into the range of code points: 00 04 10
  // is U+0410, and 11 00 41 wraps to U+0041. One or two bytes left at the end are not used.
  for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
    const char32_t ch =
        (static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
         static_cast<unsigned char>(bytes[i + 2])) %
        0x110000;
    if (const std::optional<unsigned char> b = codec::cp1251::fromUnicode(ch)) {
      if (codec::cp1251::toUnicode(*b) != ch)
        return "fromUnicode(" + std::to_string(ch) + ") does not map back";
    }
  }
  return std::nullopt;
}

Verdict checkPlainText(std::string_view bytes) {
  const doc::CharFormat format;
  const doc::Document doc = rtf::readPlainText(bytes, format);
  if (Verdict v = checkDocument(doc)) return v;
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // CR LF counts once, at its LF: in a, CR, LF, b, CR, c the first CR is skipped and the LF and
    // the second CR are counted, so two breaks make three paragraphs.
    if (bytes[i] == '\n' || (bytes[i] == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n'))) ++breaks;
  }
  // Empty input has no breaks and must still give one paragraph.
  if (doc.paragraphs.size() != breaks + 1) {
    return std::to_string(breaks) + " line breaks but " + std::to_string(doc.paragraphs.size()) +
           " paragraphs";
  }
  for (const doc::Paragraph& p : doc.paragraphs) {
    if (p.endFormat != format) return "a paragraph's end format is not the one given";
    for (const doc::Run& run : p.runs) {
      if (run.format != format) return "a run's format is not the one given";
    }
  }
  // Every character of Windows-1251 text is in the code page, so saving it
  // as RTF and opening that again gives the same document.
  if (!rtf::looksLikeUtf8(bytes) && bytes.find('\x98') == std::string_view::npos) {
    // UTF-8 may bring characters outside the code page, and 0x98 stands for none, so such texts
    // are not held to this.
    const doc::Document again = rtf::readRtf(rtf::writeRtf(doc));
    if (again != doc) return "the text saved as RTF reads back differently: " + difference(doc, again);
  }
  return std::nullopt;
}

namespace {

bool isSpaceInStructure(char16_t ch) {
  return ch == u' ' || ch == u'\t' || ch == u'\u00A0' || ch == u'\u2028';
}
// These are the characters whose loss checkStructure tolerates if it is reported. Dashes are not
// among them, so a lost dash is an error.
bool isHyphen(char16_t ch) { return ch == u'-' || ch == u'\u00AD' || ch == u'\u2010'; }

// Paragraph ends leave no mark, so joining or splitting paragraphs does not count as a change.
std::u16string visibleText(const doc::Document& doc) {
  std::u16string text;
  for (const doc::Paragraph& p : doc.paragraphs)
    for (const doc::Run& run : p.runs)
      for (char16_t ch : run.text)
        if (!isSpaceInStructure(ch)) text += ch;
  return text;
}

}  // namespace

Verdict checkStructure(std::string_view bytes) {
  const doc::CharFormat format;
  const Settings settings;
  const doc::Document doc = rtf::readPlainText(bytes, format);
  const structure::Structured result = structure::prepareForReading(doc, settings);
  if (Verdict v = checkDocument(result.document)) return v;
  doc::CharFormat large = format;
  // Formats count half-points, hence the doubling of the page size.
  large.halfPoints = settings.pageSizes[0] * 2;
  std::size_t headings = 0;
  for (const doc::Paragraph& p : result.document.paragraphs) {
    if (p.endFormat != format && p.endFormat != large) return "a paragraph ends in a format of its own";
    for (const doc::Run& run : p.runs)
      if (run.format != p.endFormat) return "a paragraph mixes formats";
    // An empty paragraph in the large format is no heading and stays out of the count.
    if (!p.runs.empty() && p.endFormat == large) ++headings;
  }
  if (headings != result.report.chapters) {
    return std::to_string(headings) + " headings but " + std::to_string(result.report.chapters) + " reported";
  }
  if (result.report.paragraphs != result.document.paragraphs.size()) return "the paragraphs are miscounted";
  const std::u16string before = visibleText(doc);
  const std::u16string after = visibleText(result.document);
  // Walks both texts together, i marking the place in the original. Where they differ, hyphens of
  // the original are passed over and counted until the characters agree: for "exam-ple" against
  // "example" the p meets the hyphen, skips it, and removed becomes 1. Any other difference is a
  // changed character.
  std::size_t i = 0;
  std::size_t removed = 0;
  for (char16_t ch : after) {
    while (i < before.size() && before[i] != ch && isHyphen(before[i])) {
      ++i;
      ++removed;
    }
    if (i == before.size() || before[i] != ch) return "a character changed at " + std::to_string(i);
    ++i;
  }
  // Once the result is used up, the rest of the original may only be hyphens, and they count as
  // removed too.
  for (; i < before.size(); ++i, ++removed)
    if (!isHyphen(before[i])) return "characters lost at the end";
  if (removed != result.report.hyphensRemoved) {
    return std::to_string(removed) + " hyphens gone but " + std::to_string(result.report.hyphensRemoved) +
           " reported";
  }
  return std::nullopt;
}

Verdict checkPage(std::string_view bytes) { return checkDocumentPage(generatedDocument(bytes)); }

Verdict checkRoundTrip(std::string_view bytes) {
  const doc::Document first = rtf::readRtf(bytes);
  const std::string written = rtf::writeRtf(first);
  const doc::Document second = rtf::readRtf(written);
  // Tested before the comparison, so an unsound document is reported even when both readings
  // agree.
  if (Verdict v = checkDocument(second)) return "the written RTF reads badly: " + *v;
  if (second == first) return std::nullopt;
  // The writer normalises (code page, sizes, characters it cannot write), so
  // only its own output must come back unchanged.
  const std::string rewritten = rtf::writeRtf(second);
  const doc::Document third = rtf::readRtf(rewritten);
  if (third != second) return "the writer's output reads back differently: " + difference(second, third);
  return std::nullopt;
}

Verdict checkBook(std::string_view bytes) {
  const doc::Document doc = generatedBookDocument(bytes);
  const Settings settings;
  std::string text;
  // Puts LF between the lines of a paragraph and one after the last, the layout expectedBookText
  // uses, so the two strings can be compared directly.
  const auto addParagraph = [&text](const book::BookParagraph& paragraph) {
    for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
      if (i > 0) text += '\n';
      for (const book::Piece& piece : paragraph.lines[i]) text += piece.text;
    }
    text += '\n';
  };
  for (const book::Chapter& chapter : book::splitChapters(doc, settings)) {
    if (chapter.heading) addParagraph(*chapter.heading);
    for (const book::BookParagraph& paragraph : chapter.paragraphs) addParagraph(paragraph);
  }
  // Asked for with false, because the empty lines after bare headings belong to FictionBook output
  // and not to the chapters.
  if (text != expectedBookText(doc, false)) return "the chapters do not hold the document's text: " + text;
  // A fixed day keeps the current date out of the books, so a failure repeats.
  const book::BookDate day{2024, 5, 6};
  const auto fb2 = book::bookBytes(doc, {}, "fuzz.txt", book::BookFormat::Fb2, settings, day);
  if (!fb2 || !isValidUtf8(*fb2)) return "the FictionBook is not valid UTF-8";
  if (!fb2->ends_with("</body>\n</FictionBook>\n")) return "the FictionBook does not end its body";
  const auto epub = book::bookBytes(doc, {}, "fuzz.txt", book::BookFormat::Epub, settings, day);
  if (!epub) return "the EPUB could not be zipped";
  // The first local header: the signature, the method at 8 (0, stored) and the name at 30.
  const bool mimetypeFirst = epub->size() > 38 && epub->starts_with("PK\x03\x04") && (*epub)[8] == 0 &&
                             (*epub)[9] == 0 && epub->substr(30, 8) == "mimetype";
  if (!mimetypeFirst) {
    return "the EPUB does not start with its stored mimetype";
  }
  return std::nullopt;
}

Verdict checkWordList(std::string_view bytes) {
  const std::vector<std::string> words = spelling::wordsOfList(bytes);
  for (const std::string& word : words) {
    // Must stay ahead of the CR test, since back() needs at least one character.
    if (word.empty()) return "an empty word";
    if (word.find('\n') != std::string::npos) return "a word across lines";
    if (word.back() == '\r') return "a word ends in CR";
    const std::optional<spelling::Language> language = spelling::languageOf(word);
    // A word without a language is not judged by its bytes; one that has a language must be valid
    // UTF-8.
    if (language && !codec::isValidUtf8(word)) return "a word of broken UTF-8 has a dictionary";
  }
  // The words are compared, not the bytes: the written list may be laid out otherwise than the
  // input, but must yield the same words in the same order.
  if (spelling::wordsOfList(spelling::listOfWords(words)) != words) return "the list written back differs";
  return std::nullopt;
}

const std::vector<Target>& targets() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. A new check can be found by name only once it is added here.
  static const std::vector<Target> all{
      {"rtfreader", checkRtfReader}, {"export", checkExport},       {"import", checkImport},
      {"codecs", checkCodecs},       {"plaintext", checkPlainText}, {"roundtrip", checkRoundTrip},
      {"page", checkPage},           {"book", checkBook},
      {"fb2", checkFb2Reader},       {"webpage", checkWebPageReader}, {"epub", checkEpubReader},
      {"structure", checkStructure},
      {"textfile", checkTextFile},
      {"archive", checkArchive},     {"docx", checkDocx},           {"odt", checkOdt},
      {"wordlist", checkWordList},
  };
  return all;
}

}  // namespace fuzzcheck
