// The file keeps each field of a list of lines in an element of its own, as numbers that each end in a comma. Its
// names are ANSI bytes although it declares UTF-8, and "Honzontial" is how stored files spell it.
#include "recognition/classify/layout_template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/xml.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace kcv {
namespace {

using tinyxml2::XMLElement;
using Elements = std::span<const XMLElement* const>;

template <class Record>
struct Field {
  const char* name;
  float Record::*member;
};

constexpr std::array<Field<LayoutLine>, 5> kLineFields{{{"ltx", &LayoutLine::ltx},
                                                        {"lty", &LayoutLine::lty},
                                                        {"rlx", &LayoutLine::rlx},
                                                        {"rly", &LayoutLine::rly},
                                                        {"len", &LayoutLine::len}}};
constexpr std::array<Field<TitleRect>, 4> kTitleFields{
    {{"ltX", &TitleRect::x}, {"ltY", &TitleRect::y}, {"Width", &TitleRect::width}, {"Height", &TitleRect::height}}};

// What follows the last comma is not a value.
std::vector<std::string_view> CommaEndedValues(const XMLElement& element) {
  std::string_view text = element.GetText() == nullptr ? "" : element.GetText();
  std::vector<std::string_view> values;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
    values.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  return values;
}

// From the first five of `elements`; nothing when one has fewer than `count` values.
std::optional<LayoutLines> ReadLines(Elements elements, int count) {
  LayoutLines lines;
  for (std::size_t field = 0; field < kLineFields.size(); ++field) {
    const std::vector<std::string_view> values = CommaEndedValues(*elements[field]);
    if (std::ssize(values) < count) return std::nullopt;
    lines.resize(std::max(count, 0));
    for (int i = 0; i < count; ++i) lines[i].*kLineFields[field].member = ParseDouble(values[i]).value_or(0);
  }
  return lines;
}

// Training keeps a template's size near its ratio, so a size far from it is damage.
bool IsPlausibleSize(cv::Size size, double ratio) {
  return IsImageSize(size) && size.aspectRatio() > ratio / 2 && size.aspectRatio() < ratio * 2;
}

// A photograph is scaled to its template's size to find its lines, so a template larger than that may be is brought
// down, and its lines with it. Its ratio, which picks the photographs it fits, stays.
LayoutTemplate WithinTemplateArea(LayoutTemplate layout) {
  const auto [scale, size] = FitTemplateArea(layout.size);
  if (size == layout.size) return layout;
  layout.size = size;
  for (LayoutLines* lines : {&layout.ruling.vertical, &layout.ruling.horizontal}) {
    for (LayoutLine& line : *lines) {
      for (const auto& field : kLineFields) line.*field.member = static_cast<float>(line.*field.member * scale);
    }
  }
  return layout;
}

// Children are taken by position, whatever their names.
std::optional<LayoutTemplate> ReadTicket(const XMLElement& ticket) {
  constexpr std::size_t kLineElements = 2 * kLineFields.size();
  const std::vector<const XMLElement*> children = ChildElements(ticket);
  const cv::Size size(IntAttribute(ticket, "Width"), IntAttribute(ticket, "Height"));
  const float ratio = RealAttribute(ticket, "Ratio");
  if (children.size() < kLineElements || !IsPlausibleSize(size, ratio)) return std::nullopt;
  const auto vertical = ReadLines(children, IntAttribute(ticket, "Num"));
  const auto horizontal = ReadLines(Elements(children).subspan(kLineFields.size()), IntAttribute(ticket, "Num_H"));
  if (!vertical || !horizontal) return std::nullopt;

  LayoutTemplate layout{TextAttribute(ticket, "Name"), size, ratio, {*vertical, *horizontal}, {}, {}};
  if (children.size() > kLineElements) {
    const XMLElement& title = *children[kLineElements];
    for (const std::string_view value : CommaEndedValues(title)) {
      layout.titleColours.push_back(ParseInt(value).value_or(0));
    }
    for (const auto& [name, member] : kTitleFields) layout.titleRect.*member = RealAttribute(title, name);
  }
  return WithinTemplateArea(std::move(layout));
}

void AppendLines(XMLElement& ticket, const std::string& prefix, const LayoutLines& lines) {
  for (const auto& [name, member] : kLineFields) {
    std::string text;
    for (const LayoutLine& line : lines) text += FixedPointText(line.*member) + ',';
    ticket.InsertNewChildElement((prefix + name).c_str())->SetText(text.c_str());
  }
}

void AppendTitle(XMLElement& ticket, const LayoutTemplate& layout) {
  XMLElement& title = *ticket.InsertNewChildElement("Title_Color");
  for (const auto& [name, member] : kTitleFields) {
    title.SetAttribute(name, FixedPointText(layout.titleRect.*member).c_str());
  }
  std::string text;
  for (const int count : layout.titleColours) text += std::to_string(count) + ',';
  title.SetText(text.c_str());
}

void WriteLayoutTemplate(XMLElement& root, const LayoutTemplate& layout) {
  const std::int64_t id = std::ssize(ChildElements(root));
  XMLElement& ticket = *root.InsertNewChildElement("Ticket");
  ticket.SetAttribute("ID", id);
  ticket.SetAttribute("Name", layout.name.c_str());
  ticket.SetAttribute("Num", std::ssize(layout.ruling.vertical));
  ticket.SetAttribute("Num_H", std::ssize(layout.ruling.horizontal));
  ticket.SetAttribute("Width", layout.size.width);
  ticket.SetAttribute("Height", layout.size.height);
  ticket.SetAttribute("Ratio", FixedPointText(layout.ratio).c_str());
  AppendLines(ticket, "Vertical_", layout.ruling.vertical);
  AppendLines(ticket, "Honzontial_", layout.ruling.horizontal);
  if (!layout.titleColours.empty()) AppendTitle(ticket, layout);
}

std::unique_ptr<tinyxml2::XMLDocument> NewTemplateDocument() {
  auto document = std::make_unique<tinyxml2::XMLDocument>();
  document->InsertEndChild(document->NewDeclaration(R"(xml version="1.0" encoding="UTF-8" )"));
  document->InsertEndChild(document->NewElement("Config"));
  return document;
}

}  // namespace

cv::Size SizeOfArea(cv::Size size, int area) {
  const double scale = std::sqrt(static_cast<float>(area / static_cast<double>(size.area())));
  return {std::max(TruncToInt(size.width * scale), 1), std::max(TruncToInt(size.height * scale), 1)};
}

cv::Mat ResizeToArea(const cv::Mat& picture, int area) { return Resize(picture, SizeOfArea(picture.size(), area)); }

// Truncation keeps the product of the two sides within the limit, except where floating point rounds a side up or a
// side of less than a pixel is kept at one; the longer side then gives way.
TemplateFit FitTemplateArea(cv::Size size) {
  const double area = static_cast<double>(size.width) * size.height;
  if (area <= kLargestTemplateArea) return {1, size};
  const double scale = std::sqrt(kLargestTemplateArea / area);
  cv::Size fitted(std::max(TruncToInt(size.width * scale), 1), std::max(TruncToInt(size.height * scale), 1));
  if (std::int64_t{fitted.width} * fitted.height > kLargestTemplateArea) {
    int& longer = fitted.width > fitted.height ? fitted.width : fitted.height;
    const int shorter = fitted.width + fitted.height - longer;
    longer = static_cast<int>(kLargestTemplateArea / shorter);
  }
  return {scale, fitted};
}

std::vector<LayoutTemplate> ReadLayoutTemplates(const std::filesystem::path& path) {
  const auto document = LoadXmlFile(path);
  if (!document) return {};
  std::vector<LayoutTemplate> templates;
  for (const XMLElement* ticket : ChildElements(*document->RootElement())) {
    if (std::optional<LayoutTemplate> layout = ReadTicket(*ticket)) templates.push_back(std::move(*layout));
  }
  return templates;
}

void WriteLayoutTemplates(const std::filesystem::path& path, const std::vector<LayoutTemplate>& templates,
                          FileMode mode) {
  const bool extendsFile = mode == FileMode::kAppend && std::filesystem::exists(path);
  const auto document = extendsFile ? LoadXmlFile(path) : NewTemplateDocument();
  if (!document) return;
  for (const LayoutTemplate& layout : templates) WriteLayoutTemplate(*document->RootElement(), layout);

  tinyxml2::XMLPrinter printer;
  document->Print(&printer);
  const std::string_view text = printer.CStr();
  WriteFile(path, Bytes(text.begin(), text.end()));
}

}  // namespace kcv
