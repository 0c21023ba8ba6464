/*
 * Loads XML files into TinyXML-2 documents and reads children and attributes from them. A file is
 * read whole into memory and parsed from there. Elements and their attribute texts belong to the
 * document, so its unique_ptr must outlive the pointers that ChildElements returns.
 */
#include "core/xml.h"

#include "platform/files.h"
#include "platform/number_text.h"

namespace kcv {

std::unique_ptr<tinyxml2::XMLDocument> LoadXmlFile(const std::filesystem::path& path) {
  std::unique_ptr<tinyxml2::XMLDocument> document = ParseXmlFile(path);
  // A file with nothing but a comment parses without error, yet has no root and is turned away
  // here.
  if (!document || document->RootElement() == nullptr) return nullptr;
  return document;
}

std::unique_ptr<tinyxml2::XMLDocument> ParseXmlFile(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) return nullptr;
  // The first argument turns on the translation of entities into characters.
  auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  document->Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // A file of zero bytes ends here too, since TinyXML-2 reports an empty document as an error.
  if (document->Error()) return nullptr;
  return document;
}

std::vector<const tinyxml2::XMLElement*> ChildElements(const tinyxml2::XMLNode& parent) {
  std::vector<const tinyxml2::XMLElement*> children;
  for (const auto* child = parent.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    children.push_back(child);
  }
  return children;
}

int IntAttribute(const tinyxml2::XMLElement& element, const char* name, int absent) {
  const char* text = element.Attribute(name);
  return text == nullptr ? absent : ParseInt(text).value_or(0);
}

float RealAttribute(const tinyxml2::XMLElement& element, const char* name, float absent) {
  const char* text = element.Attribute(name);
  // Parsed as a double, then narrowed to float.
  return text == nullptr ? absent : static_cast<float>(ParseDouble(text).value_or(0));
}

std::string TextAttribute(const tinyxml2::XMLElement& element, const char* name, const char* absent) {
  const char* text = element.Attribute(name);
  // The result is a copy and may outlive the document. `absent` must not be null, as a std::string
  // is built from it.
  return text == nullptr ? absent : text;
}

}  // namespace kcv
