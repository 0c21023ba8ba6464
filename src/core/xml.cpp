#include "core/xml.h"

#include "platform/files.h"

namespace kcv {

std::unique_ptr<tinyxml2::XMLDocument> LoadXmlFile(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = ReadFile(path);
  if (!bytes) return nullptr;
  auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE);
  document->Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (document->Error() || document->RootElement() == nullptr) return nullptr;
  return document;
}

}  // namespace kcv
