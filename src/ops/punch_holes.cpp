// Holes are found on a reduced page, which tells only roughly where they are. Each is then outlined afresh, by a local
// threshold of a square around it. That square is brought to a fixed size, so a large hole costs no more than a small.
#include "ops/punch_holes.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/hole_rows.h"

namespace kcv {
namespace {

constexpr int kWorkingWidth = 1000;
constexpr int kMidLevel = 128;

// In the image, which is `scale` times the size of the page that the hole was found on.
cv::Rect SquareAround(const HoleCandidate& hole, double scale, cv::Size image) {
  constexpr double kMarginOfPage = 0.023;
  const int margin = TruncToInt(std::min(image.width, image.height) * kMarginOfPage);
  const int x = std::max(TruncToInt(hole.centre.x * scale - hole.sizeX * scale / 2 - margin), 0);
  const int y = std::max(TruncToInt(hole.centre.y * scale - hole.sizeY * scale / 2 - margin), 0);
  const int wanted = TruncToInt(std::max(hole.sizeX, hole.sizeY) * scale + 2 * margin);
  const int side = std::min({wanted, image.width - x, image.height - y});
  return {x, y, side, side};
}

// At 100 x 100 pixels, whatever the square's size.
cv::Mat DarkerThanSurroundings(const cv::Mat& square) {
  constexpr int kSide = 100;
  constexpr int kBlockSize = 85;
  return ~GaussianAdaptiveThreshold(Resize(AsGray(square, GrayWeights::kSwapped), {kSide, kSide}), kBlockSize);
}

void Whiten(cv::Mat& square, const cv::Mat& kernel) {
  constexpr int kErosions = 3;  // Enough to drop the text beside the hole.
  cv::Mat hole = DarkerThanSurroundings(square);
  cv::erode(hole, hole, kernel, {-1, -1}, kErosions);
  cv::dilate(hole, hole, kernel, {-1, -1}, kErosions + 1);
  hole = Resize(hole, square.size());
  cv::add(square, square.channels() == 1 ? hole : AsColour(hole), square);
}

void Inpaint(cv::Mat& square, const cv::Mat& kernel) {
  constexpr int kPatchSide = 20;
  constexpr int kDilations = 2;
  const cv::Mat patch = Resize(square, {kPatchSide, kPatchSide});
  cv::Mat hole = DarkerThanSurroundings(patch);
  cv::dilate(hole, hole, kernel, {-1, -1}, kDilations);
  hole = Resize(hole, patch.size()) > kMidLevel;

  cv::Mat repaired;
  cv::inpaint(patch, hole, repaired, kPatchSide, cv::INPAINT_TELEA);
  Resize(repaired, square.size()).copyTo(square, Resize(hole, square.size()) > kMidLevel);
}

void RepaintHoles(cv::Mat& image, const Holes& holes, double scale, HoleShape shape, HoleFill fill) {
  const cv::Mat kernel =
      cv::getStructuringElement(shape == HoleShape::kRound ? cv::MORPH_ELLIPSE : cv::MORPH_RECT, {5, 5});
  for (const HoleCandidate& hole : holes) {
    cv::Mat square = image(SquareAround(hole, scale, image.size()));
    if (fill == HoleFill::kWhite) {
      Whiten(square, kernel);
    } else {
      Inpaint(square, kernel);
    }
  }
}

}  // namespace

bool RemovePunchHoles(cv::Mat& image, HoleShape shape, HoleFill fill) {
  const auto width = static_cast<float>(std::max(image.cols, kWorkingWidth));
  const cv::Mat page = ResizeByFactor(image, kWorkingWidth / width);
  const Holes candidates = FilterHoleCandidates(FindHoleContours(page), shape, page.size());
  RepaintHoles(image, SelectEdgeHoles(GroupAlignedHoles(candidates), page.size()), width / kWorkingWidth, shape, fill);
  return !candidates.empty();
}

}  // namespace kcv
