/*
 * Chains finding, cleaning, warping and retouching into whole pipelines for one page or a spread.
 * A page without landmarks falls back to its photograph, while in a spread it is left out and the
 * other page stands alone. Fingers are removed from the flat page before its dark margins are
 * filled.
 */
#include "book/stretch/pipelines.h"

#include <algorithm>

#include "book/fingers/finger_removal.h"
#include "book/inpaint/dark_regions.h"
#include "book/landmarks/finder.h"
#include "book/stretch/cleaning.h"
#include "book/stretch/strip_warp.h"
#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"

namespace kcv {
namespace {

cv::Mat FlattenAndRetouch(const cv::Mat& photo, const Landmarks& found, PageSide side) {
  const cv::Mat page = RemoveFingers(StretchPage(photo, CleanLandmarkCurves(found), side), side);
  return InpaintDarkRegions(page, InpaintMode::kMargins);
}

cv::Mat StretchSinglePage(const cv::Mat& photo, PageSide side) {
  const std::optional<Landmarks> found = FindPageLandmarks(photo, side);
  // The photograph is returned without a copy, so the result then shares its pixels.
  return found ? FlattenAndRetouch(photo, *found, side) : photo;
}

}  // namespace

cv::Mat StretchLandmarksLeft(const cv::Mat& photo) { return StretchSinglePage(photo, PageSide::kLeft); }

cv::Mat StretchLandmarksRight(const cv::Mat& photo) { return StretchSinglePage(photo, PageSide::kRight); }

cv::Mat StretchLandmarksDouble(const cv::Mat& spread) {
  const auto [left, right] = FindSpreadLandmarks(spread);
  const auto flatten = [&](const std::optional<Landmarks>& found, PageSide side) {
    // The landmarks are applied to the page's own part of the spread: with 1000 columns, the right
    // page's column 0 is column 400 of the spread.
    return found ? FlattenAndRetouch(spread.colRange(PageColumns(spread.cols, side)), *found, side) : cv::Mat();
  };
  const cv::Mat pages = JoinPages({flatten(left, PageSide::kLeft), flatten(right, PageSide::kRight)});
  // Empty when neither page was found, or when the two could not be joined.
  return pages.empty() ? spread : pages;
}

cv::Mat StretchPage(const cv::Mat& photo, const Landmarks& landmarks, PageSide side) {
  const std::optional<cv::Mat> page = WarpByLandmarkStrips(photo, landmarks);
  // The warp puts the gutter on the right, so a right page comes out mirrored and is turned back
  // here. The fallback photograph was not warped and must not be turned.
  return page ? MirroredIfRight(*page, side) : photo;
}

cv::Mat JoinPages(const FacingPages<cv::Mat>& pages) {
  constexpr double kMostWidthRatio = 16;
  const auto& [left, right] = pages;
  if (left.empty() || right.empty()) return left.empty() ? right : left;
  // A left page of 1000 by 1400 and a right one of 600 by 700 give a right width of 1200; both are
  // then cut to 1000, and the result is 2000 wide.
  const int rightWidth = TruncToInt(right.cols * (static_cast<double>(left.rows) / right.rows));
  if (rightWidth == 0 || rightWidth > kMostWidthRatio * left.cols) return {};

  const int width = std::min(left.cols, rightWidth);
  cv::Mat joined = CreateImageMatrix(2 * width, left.rows, std::max(left.channels(), right.channels()));
  Paste(joined, left.colRange(0, width), {0, 0});
  Paste(joined, Resize(right, {rightWidth, left.rows}).colRange(0, width), {width, 0});
  return joined;
}

}  // namespace kcv
