#pragma once

#include <libxml/tree.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "textsize.h"

namespace readers {

/// The WordprocessingML namespaces: the common one and ISO's strict one.
inline constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kStrictWordNs = "http://purl.oclc.org/ooxml/wordprocessingml/main";

/// Run properties that the program keeps, each unset until a level of the styles sets it.
struct DocxRunProps {
  std::optional<bool> bold;
  std::optional<bool> underline;
  std::optional<int> halfPoints;
  /// Sets what `over` sets, keeps the rest.
  void overlay(const DocxRunProps& over);
};

/// Reads a w:rPr element's bold, underline and size.
DocxRunProps runPropsOf(const xmlNode* rPr, std::string_view ns);

/// Word's styles part: paragraph and character styles with their inheritance, the document's
/// defaults, and which paragraph styles are headings.
class DocxStyles {
public:
  /// The styles of a styles part's root element; null gives Word's defaults.
  static DocxStyles read(const xmlNode* root, std::string_view ns);

  /// The run properties a paragraph of the style gives its text, defaults included.
  DocxRunProps paragraphProps(std::string_view styleId) const;
  /// The run properties a character style adds.
  DocxRunProps characterProps(std::string_view styleId) const;
  /// A title, a heading of level 1 to 3, or a style of outline level 1 to 3.
  bool isHeading(std::string_view styleId) const;
  /// The size of the body text: the default paragraph style's.
  double bodyPoints() const;
  /// The style of a paragraph that names none.
  const std::string& defaultParagraphStyle() const { return defaultParagraph_; }

private:
  struct Style {
    std::string basedOn;
    std::string name;
    DocxRunProps run;
    std::optional<int> outlineLevel;
  };
  DocxRunProps chainProps(const std::map<std::string, Style, std::less<>>& styles, std::string_view id) const;

  std::map<std::string, Style, std::less<>> paragraphStyles_;
  std::map<std::string, Style, std::less<>> characterStyles_;
  DocxRunProps defaults_;
  std::string defaultParagraph_;
};

/// Whether a paragraph's own outline level (0-based, as stored) makes it a heading.
bool isHeadingOutline(int outlineLevel);

}  // namespace readers
