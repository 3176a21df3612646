#pragma once

#include "paragraphcollector.h"
#include "readresult.h"

#include <libxml/tree.h>

#include <vector>

namespace readers {

/// Whether a FictionBook body holds the notes or comments rather than the text.
bool isNotesBody(const xmlNode* body);

/// Walks the bodies of a FictionBook into paragraphs, keeping the looks of the elements it is inside.
class Fb2BodyReader {
public:
  explicit Fb2BodyReader(std::vector<Notice>& notices) : notices_(notices) {}

  /// Adds the paragraphs of a body, its title a heading; the notes' titles are plain paragraphs.
  void readBody(xmlNode* body);

  doc::Document finish() { return out_.finish(doc::CharFormat{}); }

private:
  const doc::CharFormat& look() const { return looks_.empty() ? normal_ : looks_.back(); }
  bool titleIsHeading(const xmlNode* title) const;
  bool enter(xmlNode* node);
  void leave(xmlNode* node);

  std::vector<Notice>& notices_;
  ParagraphCollector out_;
  const doc::CharFormat normal_{};
  std::vector<doc::CharFormat> looks_;
  int titleLines_ = -1;  // the lines of the title being read, -1 outside a title
  int inParagraph_ = 0;
  bool notesBody_ = false;
};

}  // namespace readers
