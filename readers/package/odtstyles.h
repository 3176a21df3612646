#pragma once

#include <libxml/tree.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace readers {

/// The OpenDocument namespaces the text reader knows.
inline constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kStyleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kDrawNs = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kFoNs = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view kMetaNs = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";

/// Text properties the program keeps, resolved: bold, underline and the size in points.
struct OdtLook {
  bool bold = false;
  bool underline = false;
  double points = 12;
};

/// The styles of an OpenDocument text: the common ones of styles.xml and the automatic ones of
/// content.xml, with their parents, by family.
class OdtStyles {
public:
  /// Adds the style:style and style:default-style elements of a styles container
  /// (office:styles or office:automatic-styles); null adds nothing.
  void add(const xmlNode* container);

  /// What a paragraph of the style looks like, its parents and the defaults under it.
  OdtLook paragraphLook(std::string_view name) const;
  /// What a text style does to text of the look `under`.
  OdtLook textLook(std::string_view name, const OdtLook& under) const;
  /// A paragraph style that is a title, a heading of level 1 to 3, or of outline level 1 to 3.
  bool isHeading(std::string_view name) const;
  /// The size of the body text: the default paragraph style's, under "Standard".
  double bodyPoints() const;

private:
  struct Props {
    std::optional<bool> bold;
    std::optional<bool> underline;
    std::optional<double> points;
    std::optional<double> scale;  // a size given in percent of the parent's
  };
  struct Style {
    std::string parent;
    std::string displayName;
    Props props;
    std::optional<int> outlineLevel;
  };
  using Family = std::map<std::string, Style, std::less<>>;

  OdtLook chainLook(const Family& family, std::string_view name, OdtLook look) const;
  static void apply(const Props& props, OdtLook& look);

  std::map<std::string, Family, std::less<>> families_;
  std::map<std::string, Props, std::less<>> defaults_;
};

}  // namespace readers
