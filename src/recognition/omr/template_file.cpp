// Only attributes and nesting count in a template, never the names of elements: the root holds groups, a group holds
// fields, and a field holds its grids or boxes.
#include "recognition/omr/template_file.h"

#include <algorithm>
#include <string>

#include "core/xml.h"

namespace kcv {
namespace {

using tinyxml2::XMLElement;

// More questions or options than a result text has bytes could never be reported.
constexpr int kLargestCount = 1024;

StripFraction ReadBox(const XMLElement& element, cv::Size2f reference) {
  return {RealAttribute(element, "x") / reference.width, RealAttribute(element, "y") / reference.height,
          RealAttribute(element, "w") / reference.width, RealAttribute(element, "h") / reference.height};
}

OmrBubbleGrid ReadGrid(const XMLElement& element, cv::Size2f reference) {
  return {.region = ReadBox(element, reference),
          .direction = IntAttribute(element, "type") == 0 ? OptionDirection::kDown : OptionDirection::kAcross,
          .questions = std::clamp(IntAttribute(element, "nums"), 0, kLargestCount),
          .options = std::clamp(IntAttribute(element, "items"), 0, kLargestCount)};
}

// A field's grids or boxes; none when it does not give the size of the picture that they were measured on.
template <class Shape>
std::vector<Shape> ReadShapes(const XMLElement& field, Shape (*read)(const XMLElement&, cv::Size2f)) {
  const cv::Size reference(IntAttribute(field, "W"), IntAttribute(field, "H"));
  if (reference.empty()) return {};
  std::vector<Shape> shapes;
  for (const XMLElement* child : ChildElements(field)) shapes.push_back(read(*child, reference));
  return shapes;
}

std::optional<OmrField> ReadField(const XMLElement& field) {
  const std::string type = TextAttribute(field, "Type");
  if (type == "0") return OmrIdField{};
  if (type == "1") return OmrAnswerGroup{ReadShapes(field, ReadGrid)};
  if (type == "2") return OmrCheckGroup{ReadShapes(field, ReadBox)};
  if (type == "3") return OmrCountField{};
  return std::nullopt;
}

}  // namespace

std::optional<OmrTemplateFields> ParseOmrTemplate(const std::filesystem::path& path) {
  const auto document = LoadXmlFile(path);
  if (!document) return std::nullopt;
  OmrTemplateFields fields;
  for (const XMLElement* group : ChildElements(*document->RootElement())) {
    for (const XMLElement* element : ChildElements(*group)) {
      if (const std::optional<OmrField> field = ReadField(*element)) fields.push_back(*field);
    }
  }
  return fields;
}

}  // namespace kcv
