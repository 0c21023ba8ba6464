/*
 * Takes image handles from callers, runs the plate and banknote readers on them, and hands back
 * annotated pictures as new images. Without a place for its other output, a function returns null
 * at once.
 */
#include <algorithm>

#include <kcv/recognition.h>

#include "core/guard.h"
#include "core/image_file.h"
#include "platform/files.h"
#include "recognition/cards/banknote.h"
#include "recognition/cards/id_card_plate.h"

using namespace kcv;

KImage* kcvOTR_IDCardPlate(KImage* image, int* result) {
  if (result == nullptr) return nullptr;
  return NewImage([&]() -> cv::Mat {
    const cv::Mat photo = MatFromHandle(image);
    // *result is not written on this path.
    if (photo.empty()) return cv::Mat::zeros(kPlatePhotoHeight, kPlatePhotoWidth, CV_8UC1);
    const PlateReading reading = ReadIdCardPlate(photo);
    *result = reading.plateClass;
    return reading.annotated;
  });
}

KImage* kcvOTR_RMB(KImage* image, char* outText) {
  constexpr int kTextBytes = 256;
  if (outText == nullptr) return nullptr;
  // The caller's buffer must hold all 256 bytes, since each is zeroed.
  std::fill_n(outText, kTextBytes, '\0');
  return NewImageFrom(image, [](const cv::Mat& photo) {
    const std::optional<BanknoteReading> reading = ReadBanknote(photo);
    if (!reading) return cv::Mat();
    WriteImageFile(DriveD() / "1.jpg", reading->serial);
    return reading->annotated;
  });
}
