/*
 * Turns text into a picture through ZXing: the writer yields a bit matrix, whose set pixels become
 * ink on a sheet of paper colour.
 */
#include "support/barcode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "support/page.h"

namespace kcv::test {

cv::Mat DrawCode(BarcodeFormat format, const std::string& text, cv::Size size) {
  ZXing::MultiFormatWriter writer(format);
  writer.setMargin(0).setEncoding(ZXing::CharacterSet::UTF8);
  const ZXing::BitMatrix code = writer.encode(text, size.width, size.height);
  // Sized by what the writer returned, so the loops stay inside both.
  cv::Mat picture(code.height(), code.width(), CV_8UC3, kPaper);
  for (int y = 0; y < code.height(); ++y) {
    for (int x = 0; x < code.width(); ++x) {
      if (code.get(x, y)) picture.at<cv::Vec3b>(y, x) = cv::Vec3d(kInk[0], kInk[1], kInk[2]);
    }
  }
  return picture;
}

}  // namespace kcv::test
