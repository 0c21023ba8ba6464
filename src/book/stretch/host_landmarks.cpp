/*
 * Checks landmarks that come back from the host, cleans them where needed and flattens the page
 * along them. The edited curves are chosen over the delivered ones, rejected if absurd, and
 * converted to floating point. Only then are they densified and cleaned, or used as they stand,
 * before the page is stretched.
 */
#include "book/stretch/host_landmarks.h"

#include <algorithm>
#include <cstddef>

#include <opencv2/imgproc.hpp>

#include "book/fingers/finger_removal.h"
#include "book/landmarks/landmarks.h"
#include "book/landmarks/record.h"
#include "book/stretch/cleaning.h"
#include "book/stretch/page_grid.h"
#include "book/stretch/pipelines.h"

namespace kcv {
namespace {

const EdgeCurves& CurvesToUse(const HostPage& page) { return page.edited.upper.empty() ? page.delivered : page.edited; }

// An edge that zigzags would be densified into millions of points.
bool IsAbsurd(const EdgeCurves& curves, cv::Size photo) {
  // For a photograph of 3000 by 4000 pixels, an edge may be up to 32000 pixels long.
  constexpr double kMostCrossings = 8;
  return !LiesNearPicture(curves, photo) || std::ranges::any_of(kBothEdges, [&](PageEdge edge) {
    return cv::arcLength(curves[edge], false) > kMostCrossings * std::max(photo.width, photo.height);
  });
}

// Cleaning moves every landmark a little, so those that are already clean are spared it.
bool NeedsCleaning(const HostPage& page, const Landmarks& landmarks) {
  const std::size_t count = landmarks.lower.size();
  // Delivered curves are spared with two lower points, or with enough pairs to span the grid.
  if (page.edited.upper.empty()) return count != 2 && !SpansGrid(landmarks);
  const bool hasCleanShape = landmarks.upper.size() == count && (count == 2 || count == kLandmarkIntervals + 1);
  // Edited curves that differ from the delivered ones are cleaned even when their counts look
  // clean, since moved points need no longer be evenly spaced.
  return page.edited != page.delivered || !hasCleanShape;
}

std::optional<Landmarks> PrepareLandmarks(const HostPage& page) {
  if (IsAbsurd(CurvesToUse(page), page.photo.size())) return std::nullopt;
  const auto stored = ConvertPoints<Landmarks>(CurvesToUse(page), [](cv::Point point) { return cv::Point2f(point); });
  if (!NeedsCleaning(page, stored)) return stored;
  const Landmarks dense = DensifyLandmarkCurves(stored);
  // Densifying drops the last point and yields nothing for a vertical step, so an edge can lose an
  // end here.
  if (!HasBothEnds(dense)) return std::nullopt;
  return CleanLandmarkCurves(dense);
}

}  // namespace

std::optional<cv::Mat> StretchHostPage(const HostPage& page, bool removeFingers) {
  // The delivered curves must have both ends even when the edited ones replace them.
  if (!HasBothEnds(page.delivered) || !HasBothEnds(CurvesToUse(page))) return std::nullopt;
  if (page.photo.empty()) return cv::Mat();
  const std::optional<Landmarks> landmarks = PrepareLandmarks(page);
  if (!landmarks) return std::nullopt;
  const cv::Mat flat = StretchPage(page.photo, *landmarks, page.side);
  return removeFingers ? RemoveFingers(flat, page.side) : flat;
}

}  // namespace kcv
