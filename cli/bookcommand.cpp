#include "bookcommand.h"

#include <cerrno>
#include <map>
#include <ostream>

#include "fileio.h"

namespace phonepage {

std::string bookTarget(std::string_view input, const std::optional<std::string>& folder,
                       book::BookFormat format) {
  return placedIn(book::bookPath(input, format), folder);
}

ExitCode convertBooks(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      book::BookFormat format, const book::BookDetails& details, std::ostream& out,
                      std::ostream& err, std::optional<codec::TextEncoding> encoding, TextLines lines) {
  const Settings settings;
  bool otherFailure = false;
  bool refused = false;
  std::map<std::string, std::string> bookOwners;  // book written in this run -> its input
  for (const std::string& input : inputs) {
    const auto kind = inputKind(input);
    if (!kind) {
      err << "lectorel-convert: cannot convert " << input << ": not a .txt, .rtf or .htm file\n";
      otherFailure = true;
      continue;
    }
    const std::string target = bookTarget(input, folder, format);
    const auto [owner, isNew] = bookOwners.emplace(sameFileKey(target), input);
    if (!isNew) {
      err << "lectorel-convert: cannot write " << target << ": already the book of " << owner->second << '\n';
      otherFailure = true;
      continue;
    }
    const FileContents contents = readWholeFile(input);
    if (!contents.status) {
      err << "lectorel-convert: cannot read " << contents.status.path << ": " << contents.status.reason
          << '\n';
      otherFailure = true;
      continue;
    }
    rtf::RtfRepairs repairs;
    const InputRead read = documentOfInput(contents.bytes, *kind, settings, &repairs, encoding, lines);
    if (repairs.any())
      err << "lectorel-convert: repaired " << input << ": " << describeRepairs(repairs) << '\n';
    if (const auto* refusal = std::get_if<InputRefusal>(&read)) {
      if (*refusal == InputRefusal::NotText) {
        err << "lectorel-convert: cannot convert " << input << ": not a text file\n";
        otherFailure = true;
      } else {
        err << "lectorel-convert: " << input << ": Это не формат " << settings.productName << '\n';
        refused = true;
      }
      continue;
    }
    const auto bytes = book::bookBytes(std::get<InputDocument>(read).document, details, input, format,
                                       settings, book::bookDate());
    const FileStatus written =
        bytes ? writeFileAtomically(target, *bytes) : FileStatus::failure(target, ENOMEM);
    if (!written) {
      err << "lectorel-convert: cannot write " << written.path << ": " << written.reason << '\n';
      otherFailure = true;
      continue;
    }
    out << input << " -> " << target << '\n';
  }
  if (otherFailure) return ExitCode::Failure;
  return refused ? ExitCode::NotAPage : ExitCode::Ok;
}

}  // namespace phonepage
