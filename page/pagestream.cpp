#include "pagestream.h"

#include <array>
#include <utility>

#include "blockwriter.h"
#include "pagewriter.h"
#include "rtfwriter.h"

namespace phonepage {
namespace {

// The value of a lower-case hex digit, -1 for any other byte.
constexpr std::array<signed char, 256> kLowerHex = [] {
  std::array<signed char, 256> digits{};
  for (auto& d : digits) d = -1;
  for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[c] = static_cast<signed char>(c - 'a' + 10);
  return digits;
}();

// A typed backslash right before an apostrophe and two lower-case hex digits
// would open again as the escape that older pages carry; as a reference it
// stays a backslash. The block's tags and entities hold neither character, so
// every backslash here is the document's own.
bool isTypedEscape(std::string_view text, std::size_t at) {
  return text.size() - at >= 4 && text[at + 1] == '\'' &&
         kLowerHex[static_cast<unsigned char>(text[at + 2])] >= 0 &&
         kLowerHex[static_cast<unsigned char>(text[at + 3])] >= 0;
}

// Where text[from, end) holds typed escapes, `out` gets text[0, end) with each one's backslash
// as a reference, and true; otherwise `out` is left alone (text stays as it is) and false. The
// bytes after `end` only tell whether a backslash just before it opens an escape.
bool referringTypedEscapes(std::string_view text, std::size_t from, std::size_t end, std::string& out) {
  constexpr std::string_view kBackslash = "&#92;";
  std::size_t copied = 0;
  for (std::size_t at = text.find('\\', from); at < end; at = text.find('\\', at + 1)) {
    if (!isTypedEscape(text, at)) continue;
    if (copied == 0) out.reserve(end + 64);
    out.append(text, copied, at - copied);
    out += kBackslash;
    copied = at + 1;
  }
  if (copied == 0) return false;
  out.append(text, copied, end - copied);
  return true;
}

void referTypedEscapes(std::string& page, std::size_t blockStart) {
  std::string out;
  if (referringTypedEscapes(page, blockStart, page.size(), out)) page = std::move(out);
}

void appendHeader(std::string& page, const Settings& settings, PageKind kind) {
  page += "<html><head>\r\n";
  page += "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
  page += "<META content=\"";
  page += settings.productName;
  page += ' ';
  page += settings.productVersion;
  page += "\" name=\"GENERATOR\">\r\n";
  page += headerEndLine(kind);
}

}  // namespace

PageStream::PageStream(const Settings& settings, PageKind kind, std::size_t expectedBlock,
                       std::function<void(std::string_view)> drain)
    : settings_(settings), drain_(std::move(drain)) {
  page_.reserve(512 + (drain_ ? kDrainAt + 8192 : expectedBlock));
  appendHeader(page_, settings, kind);
  // The text colour is known with the first paragraph; the line is as long whatever it is.
  bodyLine_ = page_.size();
  page_ += bodyTagLine(Rgb{}, settings.pageBackground);
  page_ += "<pre>";
  blockStart_ = page_.size();
  block_ = std::make_unique<BlockWriter>(page_, settings_);
}

PageStream::~PageStream() = default;

void PageStream::paragraph(const doc::Paragraph& paragraph) {
  if (!coloured_) {
    const std::string line = bodyTagLine(rtf::textColor(paragraph), settings_.pageBackground);
    page_.replace(bodyLine_, line.size(), line);
    coloured_ = true;
  }
  block_->paragraph(paragraph);
  // All but the last three bytes can go: they decide whether a backslash before them is a
  // typed escape.
  if (drain_ && page_.size() >= kDrainAt) drainUpTo(page_.size() - 3);
}

// Hands on the page's bytes up to `end` (of those it holds), typed escapes of the block
// written as references, as referTypedEscapes writes them.
void PageStream::drainUpTo(std::size_t end) {
  // Where the block starts among the bytes held; the header before it is written as it is.
  const std::size_t block = blockStart_ > drained_ ? blockStart_ - drained_ : 0;
  std::string out;
  if (referringTypedEscapes(page_, block, end, out))
    drain_(out);
  else
    drain_(std::string_view(page_).substr(0, end));
  page_.erase(0, end);
  drained_ += end;
}

std::string PageStream::finish() {
  if (!coloured_) paragraph(doc::Paragraph{});  // a document has one paragraph at least
  block_->finish();
  if (drain_) {
    drainUpTo(page_.size());
    drain_("</pre></body></html>");
    return {};
  }
  referTypedEscapes(page_, blockStart_);
  page_ += "</pre></body></html>";
  return std::move(page_);
}

}  // namespace phonepage
