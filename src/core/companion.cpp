#include "core/companion.h"

#include <string>

#include "core/handles.h"
#include "core/helper_dll.h"
#include "core/xml.h"
#include "platform/module.h"

namespace kcv {
namespace {

constexpr const char* kConfigurationFile = "DllXmlParser.vbz";
constexpr const char* kCompanionKey = "TalpixFile";

HelperDll companion;

// The text of root / DLL / key in the configuration file, or the key itself when there is no such element.
std::string LookupDllName(const char* key) {
  const auto configuration = LoadXmlFile(GetModuleDirectory() / kConfigurationFile);
  if (!configuration) return key;
  const tinyxml2::XMLElement* name =
      tinyxml2::XMLHandle(configuration->RootElement()).FirstChildElement("DLL").FirstChildElement(key).ToElement();
  if (name == nullptr) return key;
  return name->GetText() == nullptr ? "" : name->GetText();
}

}  // namespace

void LoadHelperDllFromConfig() {
  // Joined as text: the path operator would let a name that starts with a slash replace the folder.
  companion.Load(GetModuleDirectory().string() + '/' + LookupDllName(kCompanionKey) + ".dll");
}

void CallHelperDraw(const cv::Mat& image, int a, int b) {
  const auto draw = companion.GetEntry<void(KImage*, int, int)>("kcvfDraw");
  if (draw != nullptr) draw(LocalMemoryFromMat(image).get(), a, b);
}

cv::Mat CallHelperLightContrast(const cv::Mat& image, int a, int b) {
  const auto lightContrast = companion.GetEntry<KImage*(KImage*, int, int)>("kcvfLightContrast");
  if (lightContrast == nullptr) return {};
  // The result belongs to the companion, and may be the copy itself.
  const std::unique_ptr<KImage> copy = LocalMemoryFromMat(image);
  return MatFromLocalMemory(lightContrast(copy.get(), a, b));
}

}  // namespace kcv
