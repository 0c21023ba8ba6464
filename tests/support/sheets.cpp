/*
 * Builds test scenes of text pages at known corners and scores how well found rectangles match
 * them. Every kind of position is first turned into an Outline. DrawSheetsOnMat paints pages
 * through LayPicture, and BestOverlap compares each found rectangle with the true outline through
 * Overlap.
 */
#include "support/sheets.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace kcv::test {

Outline OutlineOf(const Sheet& sheet) {
  Outline corners;
  // RotatedRect turns clockwise for positive angles, hence the minus. Its points start at the
  // bottom left and go clockwise, so the return starts from index 1, the top left.
  cv::RotatedRect(sheet.centre, sheet.size, static_cast<float>(-sheet.degrees)).points(corners.data());
  return {corners[1], corners[2], corners[3], corners[0]};
}

Outline OutlineOf(const KRectR& rect) {
  Outline outline;
  std::ranges::transform(rect.corner, outline.begin(), [](KPoint corner) { return cv::Point2f(corner.x, corner.y); });
  return outline;
}

Outline OutlineOf(const std::array<cv::Point, 4>& corners) { return {corners[0], corners[1], corners[2], corners[3]}; }

void LayPicture(cv::Mat& scene, const cv::Mat& picture, const Outline& outline) {
  const cv::Size2f size = picture.size();
  const Outline corners{{{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}}};
  // The transparent border leaves scene pixels outside the picture as they were, so several sheets
  // can share one scene.
  cv::warpPerspective(picture, scene, cv::getPerspectiveTransform(corners.data(), outline.data()), scene.size(),
                      cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

cv::Mat DrawSheetsOnMat(cv::Size size, const std::vector<Sheet>& sheets, const cv::Scalar& mat) {
  cv::Mat scene(size, CV_8UC3, mat);
  for (const Sheet& sheet : sheets) LayPicture(scene, DrawTextPage(sheet.size, sheet.style), OutlineOf(sheet));
  return scene;
}

// By counting cells of a fine raster: cv::intersectConvexConvex goes wrong where edges nearly coincide.
double Overlap(const Outline& a, const Outline& b) {
  constexpr int kCells = 1000;
  const cv::Rect bounds = cv::boundingRect(a) | cv::boundingRect(b);
  const double scale = static_cast<double>(kCells) / std::max(bounds.width, bounds.height);
  const auto raster = [&](const Outline& outline) {
    std::array<cv::Point, 4> corners;
    std::ranges::transform(outline, corners.begin(),
                           [&](cv::Point2f p) { return (p - cv::Point2f(bounds.tl())) * scale; });
    cv::Mat cells = cv::Mat::zeros(kCells, kCells, CV_8UC1);
    // Both outlines share one origin and scale, so their cells can be compared one by one. A joint
    // bound 500 wide and 250 high gives a scale of 2.
    cv::fillConvexPoly(cells, corners, 1);
    return cells;
  };
  const cv::Mat first = raster(a);
  const cv::Mat second = raster(b);
  return static_cast<double>(cv::countNonZero(first & second)) / std::max(cv::countNonZero(first | second), 1);
}

double BestOverlap(const KRectRArray& found, const Outline& truth) {
  double best = 0;
  for (int i = 0; i < found.count; ++i) best = std::max(best, Overlap(OutlineOf(found.rects[i]), truth));
  return best;
}

}  // namespace kcv::test
