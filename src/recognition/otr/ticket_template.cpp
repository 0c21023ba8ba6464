// The file is read by position: only "SameTicket" and "BackGround" are known by name, and only within their runs at
// the start of a ticket. Its preprocessing and OCR values and the ticket's own "Compare" have no part in recognition.
#include "recognition/otr/ticket_template.h"

#include <string_view>

#include "core/xml.h"
#include "platform/code_page.h"

namespace kcv {
namespace {

using tinyxml2::XMLElement;

constexpr const char* kUnnamed = "未命名";
constexpr std::size_t kAreaChildren = 3;  // Position, size and OCR.

cv::Point2f ReadPoint(const XMLElement& element, const char* x, const char* y) {
  return {RealAttribute(element, x), RealAttribute(element, y)};
}

// Serves both a ticket and its variants, which carry the same attributes. The second crop's
// attributes are those of the first with a 1 appended.
TicketIdentity ReadIdentity(const XMLElement& element) {
  const std::string name = Utf8ToAnsi(TextAttribute(element, "Name", kUnnamed));
  const CropRegion first{ReadPoint(element, "TopleftX", "TopleftY"),
                         ReadPoint(element, "BottomRightX", "BottomRightY")};
  const CropRegion second{ReadPoint(element, "TopleftX1", "TopleftY1"),
                          ReadPoint(element, "BottomRightX1", "BottomRightY1")};
  // The limit counts bytes of the ANSI code page, so the name is cut after its conversion. With
  // two-byte characters, 127 bytes hold 63 of them, and the odd byte is dropped instead of
  // splitting the 64th.
  return {.name = std::string(CutBetweenCharacters(name, kTicketNameBytes - 1)),
          .stampPoint = ReadPoint(element, "StampPointX", "StampPointY"),
          .crops = {first, second}};
}

// Both arguments may be the same element, as they are for a background, which holds all four
// attributes itself.
cv::Rect ReadRect(const XMLElement& position, const XMLElement& size) {
  return {IntAttribute(position, "x"), IntAttribute(position, "y"), IntAttribute(size, "Width"),
          IntAttribute(size, "Height")};
}

// Goes by the order of the children, whatever their names. An area with fewer than three yields
// nothing, even though the third is not read here.
std::optional<TemplateItem> ReadItem(const XMLElement& area) {
  const std::vector<const XMLElement*> children = ChildElements(area);
  if (children.size() < kAreaChildren) return std::nullopt;
  const XMLElement& position = *children[0];
  const XMLElement& size = *children[1];

  TemplateItem item;
  item.rect = ReadRect(position, size);
  // The item's own default of 1 is passed as the fallback for a missing weight.
  item.positionWeight = IntAttribute(position, "Weight", item.positionWeight);
  item.positionCompare = RealAttribute(position, "Compare");
  item.sizeWeight = IntAttribute(size, "Weight", item.sizeWeight);
  item.sizeCompare = RealAttribute(size, "Compare");
  return item;
}

bool IsNamed(const XMLElement* element, std::string_view name) { return element != nullptr && element->Name() == name; }

TicketTemplate ReadTicket(const XMLElement& element) {
  TicketTemplate ticket;
  ticket.width = IntAttribute(element, "Width");
  ticket.height = IntAttribute(element, "Height");
  ticket.identity = ReadIdentity(element);

  // The three loops share one cursor that never moves back, so variants must come before
  // backgrounds, and both before the areas. A variant that follows a background is read as an
  // area, and dropped if it has fewer than three children.
  const XMLElement* child = element.FirstChildElement();
  for (; IsNamed(child, "SameTicket"); child = child->NextSiblingElement()) {
    ticket.sameTickets.push_back(ReadIdentity(*child));
  }
  for (; IsNamed(child, "BackGround"); child = child->NextSiblingElement()) {
    // The rectangle comes from the element's own attributes, but one without child elements is
    // skipped.
    if (child->FirstChildElement() != nullptr) ticket.backgroundRects.push_back(ReadRect(*child, *child));
  }
  for (; child != nullptr; child = child->NextSiblingElement()) {
    if (const std::optional<TemplateItem> item = ReadItem(*child)) ticket.items.push_back(*item);
  }
  return ticket;
}

}  // namespace

std::optional<std::vector<TicketTemplate>> ReadTicketTemplates(const std::filesystem::path& path) {
  const std::unique_ptr<tinyxml2::XMLDocument> document = ParseXmlFile(path);
  if (!document) return std::nullopt;
  std::vector<TicketTemplate> templates;
  // A document without a root, or with an empty one, gives an empty list, which callers can tell
  // from a failed read.
  if (const XMLElement* root = document->RootElement()) {
    for (const XMLElement* element : ChildElements(*root)) templates.push_back(ReadTicket(*element));
  }
  return templates;
}

}  // namespace kcv
