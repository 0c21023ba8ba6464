// Reading XML files.
#pragma once

#include <filesystem>
#include <memory>

#include <tinyxml2.h>

namespace kcv {

// Null when the file cannot be read, is not well-formed or has no root element. White space in texts is collapsed.
// Read numbers with platform/number_text.h: TinyXML-2's own conversions follow the host's locale.
std::unique_ptr<tinyxml2::XMLDocument> LoadXmlFile(const std::filesystem::path& path);

}  // namespace kcv
