// Reading XML files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace kcv {

// Null when the file cannot be read, is not well-formed or has no root element. White space in texts is collapsed.
// Read numbers with platform/number_text.h: TinyXML-2's own conversions follow the host's locale.
std::unique_ptr<tinyxml2::XMLDocument> LoadXmlFile(const std::filesystem::path& path);

// The same, but a document may lack a root element.
std::unique_ptr<tinyxml2::XMLDocument> ParseXmlFile(const std::filesystem::path& path);

// In document order, whatever their names.
std::vector<const tinyxml2::XMLElement*> ChildElements(const tinyxml2::XMLNode& parent);

// The value of an attribute, or `absent` when the element lacks it. A text that starts with no number counts as 0.
int IntAttribute(const tinyxml2::XMLElement& element, const char* name, int absent = 0);
float RealAttribute(const tinyxml2::XMLElement& element, const char* name, float absent = 0);
std::string TextAttribute(const tinyxml2::XMLElement& element, const char* name, const char* absent = "");

}  // namespace kcv
