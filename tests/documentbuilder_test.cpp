#include "documentbuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace doc {
namespace {

// Keeps copies of the paragraphs it is handed.
class Collector : public ParagraphSink {
public:
  std::vector<Paragraph> paragraphs;
  void paragraph(const Paragraph& paragraph) override { paragraphs.push_back(paragraph); }
};

CharFormat bold(bool on) {
  CharFormat f;
  f.bold = on;
  return f;
}

// Paragraphs handed to a sink one at a time are those the kept document has, whatever was
// built: empty paragraphs, merged and dropped characters, the tail kept or not.
TEST(DocumentBuilder, ASinkIsHandedTheParagraphsOfTheDocument) {
  using Steps = std::function<void(DocumentBuilder&)>;
  const std::vector<std::pair<Steps, bool>> cases = {
      {[](DocumentBuilder&) {}, false},
      {[](DocumentBuilder&) {}, true},
      {[](DocumentBuilder& b) { b.endParagraph(bold(true)); }, false},
      {[](DocumentBuilder& b) {
         b.append(u"ab", bold(false));
         b.append(u"cd", bold(false));
         b.append(u'e', bold(true));
         b.endParagraph(bold(true));
         b.append(u"fg\t", bold(false));
         b.dropLast(u'\t');
         b.append(u"h", bold(true));
       },
       false},
      {[](DocumentBuilder& b) {
         for (int i = 0; i < 50; ++i) {
           b.append(std::u16string(static_cast<std::size_t>(i), u'x'), bold(i % 3 == 0));
           b.append(u"y", bold(i % 2 == 0));
           if (i % 4 == 0) b.endParagraph(bold(false));
         }
         b.endParagraph(bold(true));
       },
       true},
  };
  for (const auto& [steps, keepEmptyTail] : cases) {
    DocumentBuilder kept;
    steps(kept);
    const Document document = kept.finish(bold(false), keepEmptyTail);

    Collector collector;
    DocumentBuilder sent;
    sent.sendTo(&collector);
    steps(sent);
    EXPECT_TRUE(sent.finish(bold(false), keepEmptyTail).paragraphs.empty());
    EXPECT_EQ(collector.paragraphs, document.paragraphs);
  }
}

}  // namespace
}  // namespace doc
