/*
 * Draws a watermark in three steps: the text is laid out, a placement is worked out from its
 * measured size, and both go to DrawOnCopy. One entry point takes a position, an angle and an
 * anchor from the caller; the other derives position, angle and scale from a named layout. The
 * caller's image is never drawn on.
 */
#include "ops/watermark.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/geometry.h"
#include "core/matrix.h"
#include "platform/code_page.h"

namespace kcv {
namespace {

TextBlock LayOut(const Watermark& mark, int fontSize, std::optional<cv::Size> frame) {
  return {AnsiToWide(mark.text), {AnsiToWide(mark.fontName), fontSize}, frame};
}

cv::Mat DrawOnCopy(const cv::Mat& image, const TextBlock& text, const TextPlacement& placement, const Brush& brush) {
  cv::Mat copy = image.channels() == 1 ? AsColour(image) : image.clone();
  // A gray image is drawn on as colour, so that the brush's colour takes part when the copy is
  // turned back to gray.
  if (!text.Draw(copy, placement, brush)) return {};
  return image.channels() == 1 ? AsGray(copy, GrayWeights::kSwapped) : copy;
}

// Layouts are made for a width that is rounded up to the next higher multiple of 4.
cv::Size2d LayoutArea(cv::Size image) { return cv::Size(image.width + 4 - image.width % 4, image.height); }

// Text larger than the area has negative spare room, which counts as 0, so it starts at the left
// or upper edge and not outside.
TextPlacement Centred(cv::Size2d text, cv::Size2d area, double scale) {
  const cv::Point2d spare = cv::Point2d(area) - cv::Point2d(TruncToPoint(text * scale));
  return {.position = TruncToPoint({std::max(spare.x, 0.0) / 2, std::max(spare.y, 0.0) / 2}), .scale = scale};
}

// The text's upper edge rises through the centre.
TextPlacement Diagonal(cv::Size2d text, cv::Size2d area, bool fit) {
  // Finds the lower left start of a text that climbs at 45 degrees. Fitting a text 250 wide to 400
  // by 300: the diagonal is 500, so the scale is 2 * 0.707 = 1.414 and the text 353 long; half of
  // that reaches 124 along each axis, which gives (76, 274). The factor 0.707 applies without
  // fitting too.
  constexpr double kDegrees = -45;
  constexpr float kCosine = std::numbers::sqrt2_v<float> / 2;
  const float fitScale = static_cast<float>(std::hypot(area.width, area.height)) / static_cast<float>(text.width);
  const double scale = (fit ? fitScale : 1) * kCosine;
  const double reach = std::trunc(std::trunc(text.width * scale) / 2 * kCosine);
  return {.position = TruncToPoint({std::max(area.width / 2 - reach, 0.0), area.height / 2 + reach}),
          .degrees = kDegrees,
          .scale = scale};
}

TextPlacement Place(cv::Size2d text, cv::Size2d area, WatermarkLayout layout, bool fit) {
  const double scale = fit ? static_cast<float>(area.width / text.width) : 1;
  switch (layout) {
    case WatermarkLayout::kTopLeft: return {.position = {}, .scale = scale};
    case WatermarkLayout::kCentred: return Centred(text, area, scale);
    case WatermarkLayout::kDiagonal: return Diagonal(text, area, fit);
    // Nothing is clamped here: a text larger than the area gets a negative position, and its lower
    // right corner stays in view.
    case WatermarkLayout::kBottomRight: return {.position = TruncToPoint(area - text * scale), .scale = scale};
    default: return {};
  }
}

}  // namespace

cv::Mat DrawTextWatermark(const cv::Mat& image, const Watermark& mark, cv::Point position, float degrees,
                          cv::Point2f anchor) {
  if (mark.fontSize < 0) return {};
  if (mark.fontSize == 0) return image.clone();
  if (position.x < 0 || position.y < 0) position = {image.cols / 2, image.rows / 2};

  // The box is measured with the image as its frame, while the text drawn below is laid out
  // without one.
  const cv::Size2d box = LayOut(mark, mark.fontSize, image.size()).size();
  const cv::Point2d pivot(box.width * std::clamp(anchor.x, 0.0F, 1.0F), box.height * anchor.y);
  return DrawOnCopy(image, LayOut(mark, mark.fontSize, std::nullopt), {position, pivot, degrees}, mark.brush);
}

cv::Mat DrawTextWatermarkLayout(const cv::Mat& image, const Watermark& mark, WatermarkLayout layout) {
  constexpr int kSizeBeforeFitting = 72;
  if (mark.fontSize < 0) return {};
  const bool fit = mark.fontSize == 0;
  // Size 0 is laid out at 72 pixels first, because Place needs a measured width to derive the
  // scale from.
  const TextBlock text = LayOut(mark, fit ? kSizeBeforeFitting : mark.fontSize, image.size());
  return DrawOnCopy(image, text, Place(text.size(), LayoutArea(image.size()), layout, fit), mark.brush);
}

}  // namespace kcv
