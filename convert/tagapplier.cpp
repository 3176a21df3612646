#include "tagapplier.h"

#include <cstring>
#include <utility>

#include "textreplace.h"

namespace phonepage {

TagApplier::TagApplier(std::vector<ReplacementRow> rows) : rows_(std::move(rows)) {
  for (const ReplacementRow& row : rows_) {
    needs_.push_back(maskOf(row.from));
    adds_.push_back(maskOf(row.to));
    if (row.from.empty()) continue;
    const auto first = static_cast<unsigned char>(row.from.front());
    if (!isTrigger_[first]) {
      isTrigger_[first] = true;
      triggers_.push_back({row.from.front(), 0});
    }
    for (char c : row.from) inRow_[static_cast<unsigned char>(c)] = true;
  }
}

void TagApplier::append(std::string& out, std::string_view text) {
  for (Trigger& t : triggers_) t.next = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = nextTrigger(text, pos);
    if (start == std::string_view::npos) break;
    std::size_t end = start + 1;
    while (end < text.size() && inRow_[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.substr(pos, start - pos));
    appendStretch(out, text.substr(start, end - start));
    pos = end;
  }
  if (pos < text.size()) out.append(text.substr(pos));
}

// Each trigger's next position is remembered, so that a rare trigger is not
// searched for again from every stretch (which would be quadratic).
std::size_t TagApplier::nextTrigger(std::string_view text, std::size_t pos) {
  std::size_t best = std::string_view::npos;
  for (Trigger& t : triggers_) {
    if (t.next != std::string_view::npos && t.next <= pos) {
      const void* hit = std::memchr(text.data() + pos, static_cast<unsigned char>(t.byte), text.size() - pos);
      t.next = hit == nullptr ? std::string_view::npos
                              : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    }
    if (t.next < best) best = t.next;
  }
  return best;
}

// A set of bytes folded into 64 bits; a row whose bytes are not all in the
// stretch cannot match and is skipped. Folding only ever keeps a row.
std::uint64_t TagApplier::maskOf(std::string_view text) {
  std::uint64_t mask = 0;
  for (char c : text) mask |= std::uint64_t{1} << (static_cast<unsigned char>(c) & 63);
  return mask;
}

// The same few stretches ("\par", "\b", "\b0"...) come back all through a
// document; short ones are remembered with their result.
void TagApplier::appendStretch(std::string& out, std::string_view stretch) {
  if (stretch.size() > sizeof(std::uint64_t)) {
    out.append(converted(stretch));
    return;
  }
  std::uint64_t key = 0;
  std::memcpy(&key, stretch.data(), stretch.size());
  Memo& memo = memo_[((key ^ stretch.size()) * 0x9E3779B97F4A7C15ULL) >> 56];
  if (memo.length != stretch.size() + 1 || memo.key != key) {
    memo.key = key;
    memo.length = stretch.size() + 1;
    memo.result = converted(stretch);
  }
  out.append(memo.result);
}

const std::string& TagApplier::converted(std::string_view stretch) {
  std::uint64_t present = maskOf(stretch);
  work_.assign(stretch);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if ((needs_[i] & ~present) != 0) continue;
    replaceAllInPlace(work_, rows_[i].from, rows_[i].to, scratch_);
    present |= adds_[i];
  }
  return work_;
}

} // namespace phonepage
