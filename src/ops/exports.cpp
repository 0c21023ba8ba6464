/*
 * Forms the flat C interface to the image operations: the functions convert plain numbers,
 * pointers and structs into the library's types and hand a callable to a wrapper that deals with
 * the image handle. NewImageFrom and NewImage take the matrix for a new handle, ReplacePixels
 * takes one meant for the image passed in, and ChangeImage lets the callable edit the pixels in
 * place. Conversions that assert on a null pointer run within the callable, so that the exception
 * arises inside the wrapper. Only kcvDrawLineOnImageBuffer works without a handle, on the host's
 * own memory.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include <opencv2/imgproc.hpp>

#include <kcv/ops.h>

#include "core/guard.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "core/records.h"
#include "ops/border_fill.h"
#include "ops/canvas.h"
#include "ops/compare.h"
#include "ops/drawing.h"
#include "ops/dust.h"
#include "ops/filters.h"
#include "ops/gradient.h"
#include "ops/mask.h"
#include "ops/punch_holes.h"
#include "ops/rotation.h"
#include "ops/specks.h"
#include "ops/text_mask.h"
#include "ops/threshold.h"
#include "ops/watermark.h"

using namespace kcv;

namespace {

// Keeps the low eight bits of each value instead of clamping: 256 becomes 0 and -1 becomes 255.
cv::Scalar LowBytes(int first, int second, int third) { return cv::Scalar(first & 0xFF, second & 0xFF, third & 0xFF); }

// Only the last digit of the mode counts. The remainder keeps the sign of the mode, so -1 and -11
// both mean a mirror, while 0, 10 and -10 ask for the given colour. A colour of three -1 values,
// or any other digit, gives the paper fill.
BorderFill ToBorderFill(int mode, int depth, int blue, int green, int red) {
  if (mode % 10 == -1) return MirrorFill{depth};
  if (mode % 10 != 0 || (blue == -1 && green == -1 && red == -1)) return PaperFill{};
  // Reached with at least one component other than -1; a single -1 among them becomes 255 here.
  return SolidFill{LowBytes(blue, green, red)};
}

// A null pointer is accepted with a count of zero or less and gives an empty list; with a positive
// count it throws.
std::vector<cv::Rect> ToRects(const KRect* rects, int count) {
  CV_Assert(rects != nullptr || count <= 0);
  std::vector<cv::Rect> converted;
  // A negative count is raised to 0, as the end of the range must not lie before its start.
  std::transform(rects, rects + std::max(count, 0), std::back_inserter(converted), ToRect);
  return converted;
}

// Throws on a null text, but takes a null font name as an empty one. Unlike LowBytes, the colours
// are clamped, so 300 becomes 255, and they are stored blue first although they arrive red first.
// The fraction of alpha is dropped: 127.9 becomes 127.
Watermark ToWatermark(const char* text, const char* fontName, int fontSize, int red, int green, int blue, float alpha) {
  CV_Assert(text != nullptr);
  const cv::Vec3b colour(ClampToByte(blue), ClampToByte(green), ClampToByte(red));
  return {text, fontName == nullptr ? "" : fontName, fontSize, {colour, static_cast<std::uint8_t>(TruncToInt(alpha))}};
}

}  // namespace

KImage* kcvGrayStyle(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return ToGrayMatrix(page, GrayWeights::kSwapped); });
}

KImage* kcvThreshold(KImage* image, int threshold) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return GlobalThreshold(page, threshold); });
}

KImage* kcvOptimalThreshold(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return OptimalThreshold(page); });
}

KImage* kcvAdaptiveThreshold(KImage* image) {
  return NewImageFrom(image, [](const cv::Mat& page) { return BlockAdaptiveThresholdMat(page); });
}

KImage* kcvAdaptiveThresholdEx(KImage* image, int method, int blockSize) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return BlockAdaptiveThresholdMat(page, static_cast<ThresholdMethod>(method), blockSize);
  });
}

KImage* kcvAdaptiveThreshold2(KImage* image) {
  constexpr int kBlockSize = 65;
  // The block size is odd, so that a block has a middle pixel.
  return NewImageFrom(image, [](const cv::Mat& page) { return GaussianAdaptiveThreshold(AsGray(page), kBlockSize); });
}

// Changes the image passed in as well: it is left blurred, while the binary picture is returned as
// a new image. That is why the callable takes a matrix it can modify.
KImage* kcvBernsenThreshold(KImage* image) {
  constexpr int kRadius = 4;
  constexpr float kTolerance = 0.2F;
  return NewImageFrom(image, [](cv::Mat& page) {
    cv::Mat blurred;
    cv::GaussianBlur(page, blurred, {3, 3}, 0);
    cv::Mat binary = BernsenThreshold(blurred, kRadius, kTolerance);
    // Comes after the threshold, which has its own result matrix, so the page is free to be
    // overwritten.
    Overwrite(page, blurred);
    return binary;
  });
}

// The cut lies at twice the mean gradient, but never below the floor of 40 in StrongEdges: a mean
// of 30 gives 60, a mean of 15 gives 40. Only then is the mask reduced by LargestBlobMask.
KImage* kcvGradientAdaptiveThreshold(KImage* image) {
  constexpr float kTimesMeanGradient = 2;
  return NewImageFrom(image,
                      [](const cv::Mat& page) { return LargestBlobMask(GradientThreshold(page, kTimesMeanGradient)); });
}

KImage* kcvHistAdaptiveThreshold(KImage* image) { return NewImageFrom(image, HistogramThreshold); }

KImage* kcvTextEnhancementBW(KImage* image, float factor, bool binaryOnly) {
  const TextOutput output = binaryOnly ? TextOutput::kMask : TextOutput::kDarkenedText;
  return NewImageFrom(image, [&](const cv::Mat& page) { return EnhanceTextBW(page, factor, output); });
}

// The mode is cast unchecked; ComputeEdgeImage answers an unknown number with an empty matrix.
KImage* kcvDetectEdge(KImage* image, int mode) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return ComputeEdgeImage(page, static_cast<EdgeMode>(mode)); });
}

// An unknown mode is no error here, since ApplyNoiseFilter then hands back the page itself.
bool kcvNoise(KImage* image, int mode) {
  const auto filter = static_cast<NoiseFilter>(mode);
  return ReplacePixels(image, [&](const cv::Mat& page) { return ApplyNoiseFilter(page, filter); });
}

// With no passes the page comes back as it was; a negative size yields an empty matrix instead.
bool kcvRemoveNoise(KImage* image, int passes, int size) {
  return ReplacePixels(image, [&](const cv::Mat& page) { return CloseNoise(page, passes, size); });
}

// The caller receives the number of the SpeckResult, so renumbering that enum would change the
// interface.
int kcvDeletePointInBW(KImage* image, int mode) {
  return static_cast<int>(WithImage(image, SpeckResult::kTooSmall, [&](cv::Mat& page) {
    return RemoveBinarySpecks(page, static_cast<SpeckMode>(mode));
  }));
}

bool kcvRmoveDust(KImage* image, int, int pointLimit) {
  return ChangeImage(image, [&](cv::Mat& page) { RemoveDust(page, pointLimit); });
}

bool kcvPunchHold(KImage* image, bool roundHoles, bool fillWhite, int, int, int) {
  return ChangeImage(image, [&](cv::Mat& page) {
    return RemovePunchHoles(page, roundHoles ? HoleShape::kRound : HoleShape::kRectangular,
                            fillWhite ? HoleFill::kWhite : HoleFill::kInpaint);
  });
}

bool kcvFillBorder(KImage* image, int width, int depth, int mode, int blue, int green, int red) {
  return ReplacePixels(image, [&](const cv::Mat& page) {
    // The width is quartered in whole numbers before it is passed on: 10 becomes 2, and anything
    // from 0 to 3 becomes 0.
    return fillBorder(page, width / 4, ToBorderFill(mode, depth, blue, green, red));
  });
}

// The second handle and the regions are resolved inside the callable. A count of 0 gives an empty
// list, which leaves the comparison unrestricted.
bool kcvCompare(KImage* first, KImage* second, int threshold, const KRect* regions, int count) {
  return WithImage(first, false, [&](const cv::Mat& page) {
    return CompareImages(page, MatFromHandle(second), threshold, ToRects(regions, count));
  });
}

// The sign is turned round, because a positive angle here is a negative one for RotateEnlarge.
// kcvRotateImageLeft relies on this: its 90 arrives there as -90.
KImage* kcvRotateImage(KImage* image, float angle) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return RotateEnlarge(page, -angle); });
}

// The turned picture is written into the image passed in as well as returned as a new one. If the
// overwriting fails, the empty matrix stands for the failure.
KImage* kcvRotateImageKeepSize(KImage* image, float angle) {
  return NewImageFrom(
      image, [&](cv::Mat& page) { return Overwrite(page, RotateKeepSizeMirrored(page, -angle)) ? page : cv::Mat(); });
}

KImage* kcvRotateImageLeft(KImage* image) { return kcvRotateImage(image, 90); }

KImage* kcvResize(KImage* image, int width, int height, float scale, int interpolation) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    // One zero side is enough to make the factor decide: 800 by 0 at a scale of 0.5 halves both
    // sides. With two sides given, the scale is ignored.
    if (width == 0 || height == 0) return ResizeByFactor(page, scale, interpolation);
    return Resize(page, {width, height}, interpolation);
  });
}

KImage* kcvCut(KImage* image, int left, int top, int right, int bottom) {
  return NewImageFrom(image, [&](const cv::Mat& page) { return Cut(page, RectFromEdges(left, top, right, bottom)); });
}

KImage* kcvMakeBorder(KImage* image, int left, int top, int right, int bottom, int type, int r, int g, int b) {
  // The clamp limits the number to the range from constant to reflect-101, so that 7 becomes 4 and
  // -1 becomes 0. OpenCV's special values beyond that range are never passed on.
  const auto border = static_cast<cv::BorderTypes>(std::clamp<int>(type, cv::BORDER_CONSTANT, cv::BORDER_REFLECT_101));
  return NewImageFrom(image, [&](const cv::Mat& page) {
    return MakeBorder(page, {left, top, right, bottom}, border, LowBytes(b, g, r));
  });
}

bool kcvFlip(KImage* image, int code) {
  return ChangeImage(image, [&](cv::Mat& page) { cv::flip(page, page, code); });
}

// Uses NewImage, as there are two sources; both handles are resolved within the callable.
KImage* kcvMergerImage(KImage* first, KImage* second, bool stacked, bool framed) {
  const MergeLayout layout = stacked ? MergeLayout::kStacked : MergeLayout::kSideBySide;
  return NewImage([&] { return MergeTwoImages({MatFromHandle(first), MatFromHandle(second)}, layout, framed); });
}

bool kcvInverse(KImage* image) {
  return ChangeImage(image, [](cv::Mat& page) { cv::bitwise_not(page, page); });
}

// With `inside` false, the colour goes to everything outside the rectangle.
bool kcvFillRect(KImage* image, int left, int top, int right, int bottom, int r, int g, int b, bool inside) {
  return ChangeImage(image, [&](cv::Mat& page) {
    return FillRect(page, RectFromEdges(left, top, right, bottom), inside ? RectSide::kInside : RectSide::kOutside,
                    page.channels() == 1 ? LowBytes(r, r, r) : LowBytes(b, g, r));
  });
}

bool kcvDrawLine(KImage* image, int x1, int y1, int x2, int y2, int r, int g, int b, int thickness) {
  return ChangeImage(image, [&](cv::Mat& page) { DrawLine(page, {x1, y1}, {x2, y2}, cv::Scalar(b, g, r), thickness); });
}

bool kcvDrawRectR(KImage* image, KRectR rect, int r, int g, int b, int thickness) {
  return ChangeImage(image, [&](cv::Mat& page) {
    const Quad corners = ToQuad(rect);
    // The remainder closes the outline, joining corner 3 to corner 0.
    for (int i = 0; i < 4; ++i) DrawLine(page, corners[i], corners[(i + 1) % 4], cv::Scalar(b, g, r), thickness);
  });
}

// Returns nothing, so bad arguments simply leave the buffer as it is. The colour needs three
// readable bytes when a pixel has two, because the second channel alternates between the last two.
void kcvDrawLineOnImageBuffer(unsigned char* buffer, const unsigned char* colour, const KLine* line,
                              const KLineBuffer* description) {
  if (buffer == nullptr || colour == nullptr || line == nullptr || description == nullptr) return;
  const KLineBuffer& layout = *description;
  // drawLineOnBuffer handles one to three channels only, and the matrix below trusts these numbers
  // for its size.
  if (!IsImageSize(layout.width, layout.height) || layout.bytesPerPixel < 1 || layout.bytesPerPixel > 3) return;
  Guarded([&] {
    // The matrix wraps the host's memory without copying or owning it. No row stride is given, so
    // the rows must follow one another without padding: 640 x 480 at 2 bytes takes 614400 bytes.
    cv::Mat pixels(layout.height, layout.width, CV_8UC(layout.bytesPerPixel), buffer);
    drawLineOnBuffer(pixels, colour, {line->x1, line->y1}, {line->x2, line->y2}, layout.thickness);
  });
}

// Draws the same mark as kcvWaterMark1, but for the image passed in, where that one returns a new
// image. The two bodies must stay alike.
bool kcvWaterMark(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName, bool, bool, bool,
                  float angle, float alpha, int red, int green, int blue, float anchorX, float anchorY) {
  return ReplacePixels(image, [&](const cv::Mat& page) {
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermark(page, mark, {x, y}, angle, {anchorX, anchorY});
  });
}

KImage* kcvWaterMark1(KImage* image, const char* text, int x, int y, int fontSize, const char* fontName, bool, bool,
                      bool, float angle, float alpha, int red, int green, int blue, float anchorX, float anchorY) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    // Built inside the callable because a null text throws.
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermark(page, mark, {x, y}, angle, {anchorX, anchorY});
  });
}

// Takes a layout number in place of a position, angle and anchor.
KImage* kcvWaterMark2(KImage* image, const char* text, const char* fontName, int fontSize, int red, int green, int blue,
                      float alpha, int layout) {
  return NewImageFrom(image, [&](const cv::Mat& page) {
    const Watermark mark = ToWatermark(text, fontName, fontSize, red, green, blue, alpha);
    return DrawTextWatermarkLayout(page, mark, static_cast<WatermarkLayout>(layout));
  });
}
