/*
 * Pairs two page images into sheets. Each page is cut into areas, and its first header is searched
 * for a barcode; which pages have a code then decides which one is the front. The back's areas are
 * appended to the front's, so that later steps can walk through one run of strips with a single
 * header at its top.
 */
#include "recognition/omr/layout.h"

#include <span>
#include <string>

#include "core/image_file.h"
#include "platform/module.h"
#include "recognition/codes/decoder.h"
#include "recognition/omr/areas.h"
#include "recognition/omr/template_file.h"

namespace kcv {
namespace {

// A page as a sheet of its own. Every area still has its header, and a back has no code.
OmrSheet LayOutPage(const std::filesystem::path& file, SegmentDetector& detector) {
  const cv::Mat page = PrepareOmrPage(ReadImageFile(file), detector);
  std::vector<OmrArea> areas = DetectOmrAreas(page);
  if (areas.empty()) return {};
  const cv::Mat& header = areas.front().items.front();
  // The code is looked for at its default place, because no template is known at this stage.
  std::string code = DecodeBarcode(PartOf(header, ToPixels(OmrIdField().sheetCodeRect, header.size())));
  return {std::move(code), std::move(areas)};
}

OmrSheet AssembleSheet(OmrSheet front, const OmrSheet& back = {}) {
  front.areas.insert(front.areas.end(), back.areas.begin(), back.areas.end());
  // Needs at least one area, which a page with a code always has. Areas of 6, 5 and 5 strips are
  // left with 6, 4 and 4.
  for (OmrArea& area : std::span(front.areas).subspan(1)) area.items.erase(area.items.begin());
  return front;
}

}  // namespace

OmrSheetList AnalyseOmrLayout(const std::filesystem::path& first, const std::filesystem::path& second) {
  SegmentDetector detector;  // Needs as much memory as two pages do, and fresh memory is slow.
  const OmrSheet one = LayOutPage(first, detector);
  const OmrSheet other = LayOutPage(second, detector);
  if (one.code.empty() && other.code.empty()) return {};
  if (other.code.empty()) return {AssembleSheet(one, other)};
  if (one.code.empty()) return {AssembleSheet(other, one)};
  if (one.code == other.code) return {AssembleSheet(one), AssembleSheet(other)};
  return {};
}

void WriteOmrPages(const OmrSheetList& sheets) {
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    for (std::size_t area = 0; area < sheets[sheet].areas.size(); ++area) {
      // The second area of the first sheet becomes 0_1.jpg.
      const std::string name = std::to_string(sheet) + '_' + std::to_string(area) + ".jpg";
      WriteImageFile(GetModuleDirectory() / "OMR_Pages" / name, AnnotatedArea(sheets[sheet].areas[area]));
    }
  }
}

}  // namespace kcv
