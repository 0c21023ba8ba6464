/*
 * Cuts and extends pictures into new matrices, and paints rectangles in place. Rectangles and
 * border sizes are checked before pixels are touched, and a refused request shows as an empty
 * matrix or false. Mirrored borders are built up in several rounds, other kinds in one OpenCV
 * call.
 */
#include "ops/canvas.h"

#include <algorithm>
#include <cstdint>

#include "core/geometry.h"
#include "core/matrix.h"

namespace kcv {
namespace {

cv::Mat Extend(const cv::Mat& image, const Borders& borders, cv::BorderTypes type, const cv::Scalar& colour = {}) {
  cv::Mat extended;
  // BORDER_ISOLATED matters when the image is a view into a larger one: without it OpenCV would
  // take the border from the surrounding pixels.
  cv::copyMakeBorder(image, extended, borders.top, borders.bottom, borders.left, borders.right,
                     type | cv::BORDER_ISOLATED, colour);
  return extended;
}

// OpenCV finds a mirrored pixel by bouncing between the edges, which takes quadratic time for a border far wider than
// the picture. Unfolding the picture, twice as far each time, gives the same pixels.
cv::Mat Unfold(cv::Mat image, Borders missing, cv::BorderTypes type) {
  // BORDER_REFLECT_101 does not repeat the edge pixel, so 5 columns yield only 4 new ones a side.
  // The minimum of 1 below keeps a single column or row from giving a reach of 0, with which the
  // loop would never end.
  const int sharedEdge = type == cv::BORDER_REFLECT_101 ? 1 : 0;
  const auto take = [](int& border, std::int64_t reach) {
    const auto taken = static_cast<int>(std::min<std::int64_t>(border, reach));
    border -= taken;
    return taken;
  };
  cv::Size2l reach(std::max(image.cols - sharedEdge, 1), std::max(image.rows - sharedEdge, 1));
  do {
    const Borders fold{take(missing.left, reach.width), take(missing.top, reach.height),
                       take(missing.right, reach.width), take(missing.bottom, reach.height)};
    image = Extend(image, fold, type);
    // With 100 columns, BORDER_REFLECT and 350 missing on the left, the rounds add 100, 200 and
    // 50.
    reach += reach;
  } while (std::max({missing.left, missing.top, missing.right, missing.bottom}) > 0);
  return image;
}

cv::Rect CutRect(const cv::Rect& wanted, cv::Size bounds) {
  // For a limit of 100, start 80 and wish 50 give 20, and start 120 gives -20, which selects the
  // whole image.
  const auto length = [](std::int64_t start, std::int64_t wish, int limit) { return std::min(wish, limit - start); };
  const std::int64_t width = length(wanted.x, wanted.width, bounds.width);
  const std::int64_t height = length(wanted.y, wanted.height, bounds.height);
  if (width < 0 || height < 0) return {{}, bounds};
  return {wanted.x, wanted.y, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

cv::Mat Cut(const cv::Mat& image, const cv::Rect& wanted) {
  const cv::Rect rect = CutRect(wanted, image.size());
  return FitsInside(rect, image.size()) ? image(rect).clone() : cv::Mat();
}

cv::Mat MakeBorder(const cv::Mat& image, const Borders& borders, cv::BorderTypes type, const cv::Scalar& colour) {
  const auto [left, top, right, bottom] = borders;
  if (std::min({left, top, right, bottom}) < 0) return {};
  // Widened before adding, as the sums could overflow an int.
  if (!IsImageSize(std::int64_t{image.cols} + left + right, std::int64_t{image.rows} + top + bottom)) return {};
  const bool mirrors = type == cv::BORDER_REFLECT || type == cv::BORDER_REFLECT_101;
  return mirrors ? Unfold(image, borders, type) : Extend(image, borders, type, colour);
}

bool FillRect(cv::Mat& image, const cv::Rect& rect, RectSide side, const cv::Scalar& colour) {
  if (!LiesWithin(rect, image.size())) return false;
  const auto paint = [&](int left, int top, int right, int bottom) {
    image(RectFromEdges(left, top, right, bottom)).setTo(colour);
  };
  const cv::Point end = rect.br();
  if (side == RectSide::kInside) {
    paint(rect.x, rect.y, end.x, end.y);
  } else {
    // Full-width strips above and below, then only the rectangle's own rows beside it, so the four
    // neither overlap nor leave a gap, even around a rectangle without area.
    paint(0, 0, image.cols, rect.y);
    paint(0, rect.y, rect.x, end.y);
    paint(end.x, rect.y, image.cols, end.y);
    paint(0, end.y, image.cols, image.rows);
  }
  return true;
}

}  // namespace kcv
