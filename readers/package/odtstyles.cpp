/*
 * Resolves OpenDocument styles into bold, underline and a size in points. add() stores each style
 * by family and name with only the properties it sets itself; nothing is inherited at that time,
 * so parents may come later or from another container. The look functions follow the parent names
 * on demand and lay the properties over one another from the farthest ancestor to the style
 * itself. All containers should therefore be added before the first look is asked for.
 */
#include "odtstyles.h"

#include <charconv>
#include <vector>

#include "packagexml.h"

namespace readers {
namespace {

constexpr int kMaxChain = 32;  // deeper than any writer goes; a loop of parents stops here too

// The whole text must be a number: "14" is read, while "14x" and an empty text give nothing.
std::optional<double> decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A length such as "14pt", "0.5in" or "120%" (into `scale`), in points.
void readSize(std::string_view text, std::optional<double>& points, std::optional<double>& scale) {
  // Factors to points at 72 points to the inch: "0.5in" gives 36 and "2pc" gives 24. A size that
  // is zero, negative or of an unknown unit leaves both outputs unset, so the inherited size
  // stays.
  static const std::vector<std::pair<std::string_view, double>> kUnits = {
      {"pt", 1.0}, {"pc", 12.0}, {"in", 72.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"px", 0.75}};
  if (text.ends_with('%')) {
    const auto percent = decimal(text.substr(0, text.size() - 1));
    if (percent && *percent > 0) scale = *percent / 100;
    return;
  }
  for (const auto& [unit, factor] : kUnits)
    if (text.ends_with(unit)) {
      const auto value = decimal(text.substr(0, text.size() - unit.size()));
      if (value && *value > 0) points = *value * factor;
      return;
    }
}

std::optional<bool> boldOf(const std::optional<std::string>& weight) {
  if (!weight) return std::nullopt;
  if (*weight == "bold") return true;
  if (*weight == "normal") return false;
  const auto value = decimal(*weight);
  if (!value) return std::nullopt;
  // Numeric weights from 600 up are bold: "700" is, "500" is not. A word not known here leaves the
  // weight to the parent.
  return *value >= 600;
}

// OpenDocument writes a space in a style's internal name as _20_, its hexadecimal code, so both
// spellings are matched.
bool isHeadingName(std::string_view name) {
  return name == "Title" || name == "Heading 1" || name == "Heading 2" || name == "Heading 3" ||
         name == "Heading_20_1" || name == "Heading_20_2" || name == "Heading_20_3";
}

}  // namespace

// May be called more than once. emplace leaves an existing entry alone, so the first style of a
// family and name wins, as does the first default of a family.
void OdtStyles::add(const xmlNode* container) {
  if (!container) return;
  for (const xmlNode* n = container->children; n; n = n->next) {
    const bool isDefault = isElement(n, kStyleNs, "default-style");
    if (!isDefault && !isElement(n, kStyleNs, "style")) continue;
    Props props;
    if (const xmlNode* text = child(n, kStyleNs, "text-properties")) {
      props.bold = boldOf(attribute(text, kFoNs, "font-weight"));
      if (const auto underline = attribute(text, kStyleNs, "text-underline-style"))
        props.underline = *underline != "none";
      if (const auto size = attribute(text, kFoNs, "font-size")) readSize(*size, props.points, props.scale);
    }
    const std::string family = attribute(n, kStyleNs, "family").value_or("");
    if (isDefault) {
      defaults_.emplace(family, props);
      continue;
    }
    Style style;
    style.parent = attribute(n, kStyleNs, "parent-style-name").value_or("");
    style.displayName = attribute(n, kStyleNs, "display-name").value_or("");
    style.props = props;
    if (const auto level = attribute(n, kStyleNs, "default-outline-level")) {
      const auto value = decimal(*level);
      if (value) style.outlineLevel = static_cast<int>(*value);
    }
    families_[family].emplace(attribute(n, kStyleNs, "name").value_or(""), std::move(style));
  }
}

void OdtStyles::apply(const Props& props, OdtLook& look) {
  if (props.bold) look.bold = *props.bold;
  if (props.underline) look.underline = *props.underline;
  if (props.points) look.points = *props.points;
  // A percentage works on the size reached so far: over a parent of 14 points, "50%" gives 7. That
  // is why the levels must be applied from the ancestor down.
  if (props.scale) look.points *= *props.scale;
}

// The chain is gathered from the style upwards and applied in reverse, so the nearest style has
// the last word. An unknown name gives an empty chain and returns the look as it came; an unknown
// parent just ends the chain.
OdtLook OdtStyles::chainLook(const Family& family, std::string_view name, OdtLook look) const {
  std::vector<const Style*> chain;
  for (auto found = family.find(name); found != family.end() && chain.size() < kMaxChain;
       found = family.find(found->second.parent))
    chain.push_back(&found->second);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) apply((*it)->props, look);
  return look;
}

// The paragraph family's default style lies under the whole chain, and OdtLook's own 12 points
// under that.
OdtLook OdtStyles::paragraphLook(std::string_view name) const {
  OdtLook look;
  if (const auto found = defaults_.find("paragraph"); found != defaults_.end()) apply(found->second, look);
  const auto family = families_.find("paragraph");
  return family == families_.end() ? look : chainLook(family->second, name, look);
}

// The result starts from the surrounding text's look, so a style that sets only bold keeps its
// size, and one of "120%" turns 12 points into 14.4.
OdtLook OdtStyles::textLook(std::string_view name, const OdtLook& under) const {
  const auto family = families_.find("text");
  return family == families_.end() ? under : chainLook(family->second, name, under);
}

bool OdtStyles::isHeading(std::string_view name) const {
  const auto family = families_.find("paragraph");
  if (family == families_.end()) return false;
  int depth = 0;
  // Automatic styles are often unnamed variants of a heading, so the parents are searched as well,
  // nearest first. The first outline level found settles it: a style of level 5 whose parent is
  // Heading 1 is no heading.
  for (auto found = family->second.find(name); found != family->second.end() && depth < kMaxChain;
       found = family->second.find(found->second.parent), ++depth) {
    if (isHeadingName(found->first) || isHeadingName(found->second.displayName)) return true;
    if (found->second.outlineLevel)
      return *found->second.outlineLevel >= 1 && *found->second.outlineLevel <= 3;
  }
  return false;
}

// With no style called "Standard" this falls back to the paragraph default, then to 12.
double OdtStyles::bodyPoints() const { return paragraphLook("Standard").points; }

}  // namespace readers
