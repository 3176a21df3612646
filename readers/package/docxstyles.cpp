/*
 * Reads Word's styles part into maps of paragraph and character styles, and works out what a style
 * amounts to. DocxStyles::read stores each style as written; the queries follow basedOn links when
 * asked, so styles may stand in any order in the part. Settings a style leaves out stay unset,
 * which lets overlay stack document defaults, ancestors, the style and direct formatting.
 */
#include "docxstyles.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "packagexml.h"

namespace readers {
namespace {

// Nothing in Word's own styles inherits this deep; a loop of basedOn stops here too.
constexpr int kMaxChain = 32;
// Sizes are kept in half-points, so this is 10 points.
constexpr int kWordDefaultHalfPoints = 20;

// The whole text has to be a number: "24" gives 24, while "24pt", an empty text or an overflowing
// value gives none.
std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> valueOf(const xmlNode* node, std::string_view ns) {
  return attribute(node, ns, "val");
}

// A toggle: present without a value, or with true, 1 or on, sets it; false, 0 or off clears it.
bool toggleOn(const xmlNode* node, std::string_view ns) {
  const auto value = valueOf(node, ns);
  return !value || !(*value == "false" || *value == "0" || *value == "off");
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

// Either match is enough. Ids are compared exactly, names without regard to ASCII case, so
// "Heading 2" counts as "heading 2".
bool isHeadingName(std::string_view id, std::string_view name) {
  static const std::vector<std::string_view> kIds = {"Title", "Heading1", "Heading2", "Heading3"};
  static const std::vector<std::string_view> kNames = {"title", "heading 1", "heading 2", "heading 3"};
  return std::find(kIds.begin(), kIds.end(), id) != kIds.end() ||
         std::find(kNames.begin(), kNames.end(), lowered(name)) != kNames.end();
}

}  // namespace

// An unset field leaves the lower value alone, but a set false replaces true, which is how a style
// switches off inherited bold.
void DocxRunProps::overlay(const DocxRunProps& over) {
  if (over.bold) bold = over.bold;
  if (over.underline) underline = over.underline;
  if (over.halfPoints) halfPoints = over.halfPoints;
}

DocxRunProps runPropsOf(const xmlNode* rPr, std::string_view ns) {
  DocxRunProps props;
  if (!rPr) return props;
  for (const xmlNode* n = rPr->children; n; n = n->next) {
    if (isElement(n, ns, "b")) props.bold = toggleOn(n, ns);
    if (isElement(n, ns, "u")) props.underline = valueOf(n, ns).value_or("single") != "none";
    if (isElement(n, ns, "sz")) {
      const auto size = number(valueOf(n, ns).value_or(""));
      // An unreadable, zero or negative size stays unset, so the inherited one holds.
      if (size && *size > 0) props.halfPoints = *size;
    }
  }
  return props;
}

bool isHeadingOutline(int outlineLevel) { return outlineLevel >= 0 && outlineLevel <= 2; }

// Without a styles part the result is empty, and the queries fall back to their defaults. Styles
// of other types, such as table styles, are not kept.
DocxStyles DocxStyles::read(const xmlNode* root, std::string_view ns) {
  DocxStyles styles;
  if (!root) return styles;
  if (const xmlNode* docDefaults = child(root, ns, "docDefaults"))
    if (const xmlNode* rPrDefault = child(docDefaults, ns, "rPrDefault"))
      styles.defaults_ = runPropsOf(child(rPrDefault, ns, "rPr"), ns);
  for (const xmlNode* n = root->children; n; n = n->next) {
    if (!isElement(n, ns, "style")) continue;
    const std::string type = attribute(n, ns, "type").value_or("paragraph");
    const std::string id = attribute(n, ns, "styleId").value_or("");
    Style style;
    if (const xmlNode* basedOn = child(n, ns, "basedOn")) style.basedOn = valueOf(basedOn, ns).value_or("");
    if (const xmlNode* name = child(n, ns, "name")) style.name = valueOf(name, ns).value_or("");
    style.run = runPropsOf(child(n, ns, "rPr"), ns);
    if (const xmlNode* pPr = child(n, ns, "pPr"))
      if (const xmlNode* outline = child(pPr, ns, "outlineLvl"))
        style.outlineLevel = number(valueOf(outline, ns).value_or(""));
    if (type == "paragraph") {
      // The first style marked as default wins; likewise emplace keeps the first of two styles
      // with one id.
      if (attribute(n, ns, "default").value_or("") == "1" && styles.defaultParagraph_.empty())
        styles.defaultParagraph_ = id;
      styles.paragraphStyles_.emplace(id, std::move(style));
    } else if (type == "character") {
      styles.characterStyles_.emplace(id, std::move(style));
    }
  }
  return styles;
}

// Collects the style and its ancestors, then overlays them from the farthest down, so the nearest
// setting wins. A style of size 24 based on a bold one of size 20 gives bold at 24. An unknown id
// gives no settings.
DocxRunProps DocxStyles::chainProps(const std::map<std::string, Style, std::less<>>& styles,
                                    std::string_view id) const {
  std::vector<const Style*> chain;
  for (auto found = styles.find(id); found != styles.end() && chain.size() < kMaxChain;
       found = styles.find(found->second.basedOn))
    chain.push_back(&found->second);
  DocxRunProps props;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) props.overlay((*it)->run);
  return props;
}

DocxRunProps DocxStyles::paragraphProps(std::string_view styleId) const {
  DocxRunProps props = defaults_;
  props.overlay(chainProps(paragraphStyles_, styleId.empty() ? defaultParagraph_ : styleId));
  return props;
}

// The document defaults are left out: laid over a paragraph's settings, they would replace the
// paragraph style's size with the default one.
DocxRunProps DocxStyles::characterProps(std::string_view styleId) const {
  return chainProps(characterStyles_, styleId);
}

// The nearest style that decides wins: a style with outline level 9 based on Heading1 is no
// heading. Within one style the name is tested before the level, and a style with neither passes
// the question to its parent.
bool DocxStyles::isHeading(std::string_view styleId) const {
  int depth = 0;
  for (auto found = paragraphStyles_.find(styleId); found != paragraphStyles_.end() && depth < kMaxChain;
       found = paragraphStyles_.find(found->second.basedOn), ++depth) {
    if (isHeadingName(found->first, found->second.name)) return true;
    if (found->second.outlineLevel) return isHeadingOutline(*found->second.outlineLevel);
  }
  return false;
}

// A default style of 22 half-points gives 11.0, and no size anywhere gives 10.0.
double DocxStyles::bodyPoints() const {
  return paragraphProps(defaultParagraph_).halfPoints.value_or(kWordDefaultHalfPoints) / 2.0;
}

}  // namespace readers
