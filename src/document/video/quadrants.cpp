// Each quadrant learns its own colours, so neighbours may disagree on where the foreground's border crosses the seam
// between them. The notches cut off the spurs that this leaves.
#include "document/video/quadrants.h"

#include <array>
#include <cstdio>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "core/opencv_conventions.h"
#include "platform/threads.h"

namespace kcv {
namespace {

// The first or the last row or column of a quadrant.
enum class End { kFirst, kLast };

struct QuadrantLayout {
  cv::Point cell;      // In the 2 x 2 grid.
  End seamColumn;      // Shared with the neighbour beside it.
  End seamRow;         // Shared with the neighbour above or below.
  bool slantsOutside;  // The slanted cuts start just outside the quadrant rather than on its seams.
};

// In the order of Quadrant.
const std::array<QuadrantLayout, 4> kLayouts{{
    {{0, 0}, End::kLast, End::kLast, true},
    {{0, 1}, End::kLast, End::kFirst, false},
    {{1, 0}, End::kFirst, End::kLast, false},
    {{1, 1}, End::kFirst, End::kFirst, false},
}};

const QuadrantLayout& LayoutOf(Quadrant quadrant) { return kLayouts[static_cast<std::size_t>(quadrant)]; }

cv::Rect PlaceOf(Quadrant quadrant, cv::Size size) {
  const cv::Point cell = LayoutOf(quadrant).cell;
  return {{cell.x * size.width, cell.y * size.height}, size};
}

// Column of the row's foreground pixel that is farthest from `innerEnd`; 0 when there is none. Column 0 therefore
// never counts as found.
int OutermostForeground(const cv::Mat_<std::uint8_t>& row, End innerEnd) {
  for (int step = 1; step < row.cols; ++step) {
    const int column = innerEnd == End::kLast ? step : row.cols - step;
    if (row(0, column) != 0) return column;
  }
  return 0;
}

// Two lines that meet at the seam, a little way into the foreground.
struct Notch {
  cv::Point slantStart;
  cv::Point slantEnd;
  cv::Point seamStart;
  cv::Point seamEnd;

  Notch Transposed() const {
    const auto swapped = [](cv::Point point) { return cv::Point(point.y, point.x); };
    return {swapped(slantStart), swapped(slantEnd), swapped(seamStart), swapped(seamEnd)};
  }
};

// For a seam along a row, whose end `innerEnd` is at the centre of the whole picture.
Notch NotchInRow(const cv::Mat& foreground, End seamRow, End innerEnd, bool slantsOutside) {
  constexpr int kDepth = 15;   // Along the seam.
  constexpr int kLength = 20;  // Away from it.
  const bool last = seamRow == End::kLast;
  const int seam = last ? foreground.rows - 1 : 0;
  const int cutRow = last ? foreground.rows : 0;
  const int farRow = last ? seam - kLength : kLength;

  const int border = OutermostForeground(foreground.row(seam), innerEnd);
  const int apex = innerEnd == End::kLast ? border + kDepth : border - kDepth;
  return {.slantStart = {apex, slantsOutside ? cutRow : seam},
          .slantEnd = {OutermostForeground(foreground.row(farRow), innerEnd), farRow},
          .seamStart = {apex, cutRow},
          .seamEnd = {border, cutRow}};
}

cv::Mat ForegroundOf(const cv::Mat& classes) { return (classes == cv::GC_FGD) | (classes == cv::GC_PR_FGD); }

cv::Mat NoForeground(cv::Size size) { return cv::Mat::zeros(size, CV_8UC1); }

// grabCut learns the colours of both classes from the picture, and needs samples of each.
bool HasBothClasses(const cv::Mat& classes) {
  constexpr int kTooFewSamples = 20;
  constexpr int kBackgroundBand = 10;
  const int foreground = cv::countNonZero(ForegroundOf(classes));
  return foreground > kTooFewSamples &&
         foreground < (classes.cols - kBackgroundBand) * (classes.rows - kBackgroundBand);
}

cv::Mat GrabCutForeground(const cv::Mat& image, const cv::Mat& classes) {
  const std::optional<cv::Mat> refined = GrabCut(image, classes, 1);
  return refined ? ForegroundOf(*refined) : NoForeground(image.size());
}

// In one call, so that the lines of different workers do not mix.
void PrintShapes(const cv::Mat& image, const cv::Mat& classes) {
  std::printf("%d%d%d\n%d%d%d\n", image.cols, image.rows, image.channels(), classes.cols, classes.rows,
              classes.channels());
}

struct QuadrantJob {
  cv::Mat image;
  cv::Mat mask;  // The classes before the run, the foreground after it; empty if the run failed.
  Quadrant quadrant{};
  cv::Rect box;
};

void grabCutThreadProc(QuadrantJob& job) {
  const cv::Mat classes = std::exchange(job.mask, cv::Mat());
  job.mask = grabCutQuadrant(job.image, classes, job.box, job.quadrant);
}

// An odd last row or column belongs to no quadrant.
cv::Mat SegmentInQuadrants(const cv::Mat& image, const cv::Mat& classes, const cv::Rect& box) {
  const cv::Size size = image.size() / 2;
  std::array<QuadrantJob, kLayouts.size()> jobs;
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    const auto quadrant = static_cast<Quadrant>(index);
    const cv::Rect place = PlaceOf(quadrant, size);
    jobs[index] = {image(place), classes(place), quadrant, box};
  }
  RunOnWorkerThreads(jobs.size(), [&](std::size_t index) { grabCutThreadProc(jobs[index]); });

  cv::Mat foreground = NoForeground(image.size());
  for (const QuadrantJob& job : jobs) {
    if (!job.mask.empty()) job.mask.copyTo(foreground(PlaceOf(job.quadrant, size)));
  }
  return foreground;
}

}  // namespace

cv::Mat SegmentForeground(const cv::Mat& image, const cv::Mat& classes, const cv::Rect& box) {
  constexpr int kSplitFromSide = 250;
  if (std::min(image.cols, image.rows) >= kSplitFromSide) return SegmentInQuadrants(image, classes, box);
  return HasBothClasses(classes) ? GrabCutForeground(image, classes) : ForegroundOf(classes);
}

cv::Mat grabCutQuadrant(const cv::Mat& image, const cv::Mat& classes, const cv::Rect& box, Quadrant quadrant) {
  const bool reached = !(box & PlaceOf(quadrant, image.size())).empty();
  if (!reached || !HasBothClasses(classes)) return NoForeground(image.size());
  PrintShapes(image, classes);
  cv::Mat foreground = GrabCutForeground(image, classes);
  CutSeams(foreground, quadrant);
  return foreground;
}

void CutSeams(cv::Mat& foreground, Quadrant quadrant) {
  constexpr int kThickness = 2;
  const QuadrantLayout& layout = LayoutOf(quadrant);
  const std::array notches{
      NotchInRow(foreground, layout.seamRow, layout.seamColumn, layout.slantsOutside),
      NotchInRow(foreground.t(), layout.seamColumn, layout.seamRow, layout.slantsOutside).Transposed()};
  for (const Notch& notch : notches) {
    DrawLine(foreground, notch.slantStart, notch.slantEnd, 0, kThickness);
    DrawLine(foreground, notch.seamStart, notch.seamEnd, 0, kThickness);
  }
}

}  // namespace kcv
