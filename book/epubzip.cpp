#include "epubwriter.h"
#include "zipwriter.h"

namespace book {

// Readers find the container's type at a fixed offset, so "mimetype" must be the first entry
// and stored; the rest is deflated.
std::optional<std::string> zipEpub(const std::vector<EpubFile>& files, const BookDate& date) {
  std::vector<archive::ZipMember> members;
  members.reserve(files.size());
  for (const EpubFile& file : files) members.push_back({file.path, file.bytes, file.path == "mimetype"});
  return archive::writeZip(members, archive::ZipDay{date.year, date.month, date.day});
}

}  // namespace book
