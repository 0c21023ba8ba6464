// A mask shows a document in pieces, and with its shadow and the dust next to it. So the pieces are filled and closed
// until no more of them run together, and each edge of the rectangle around them is then slid inward over the dark
// lid, up to the first line that has enough bright pixels.
#include "document/scanner_quads.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "document/crop.h"
#include "ops/canvas.h"
#include "ops/histogram_threshold.h"

namespace kcv {
namespace {

constexpr int kBorder = 8;  // Wider than the closing reaches.

// The rim of the scanner's glass shows as thin lines along the picture's edge.
bool IsRimLine(const Contour& contour, cv::Size bordered) {
  constexpr int kRim = kBorder + 3;
  constexpr float kThinnestDocument = 4;
  constexpr float kSlant = 3;
  const cv::RotatedRect rect = MinAreaRect(contour);
  const auto [x, y] = rect.center;
  const bool clearOfRim = x >= kRim && x <= bordered.width - kRim && y >= kRim && y <= bordered.height - kRim;
  const bool slants = rect.angle > kSlant && rect.angle <= 90 - kSlant;
  return !clearOfRim && std::min(rect.size.width, rect.size.height) < kThinnestDocument && !slants;
}

// `canvas` is overwritten.
std::vector<Contour> JoinNeighbours(std::vector<Contour> contours, cv::Mat& canvas) {
  constexpr int kClosingSize = 13;
  const cv::Mat gap = cv::Mat::ones(kClosingSize, kClosingSize, CV_8UC1);
  while (true) {
    const std::size_t count = contours.size();
    canvas = 0;
    cv::drawContours(canvas, contours, -1, 255, cv::FILLED);
    cv::morphologyEx(canvas, canvas, cv::MORPH_CLOSE, gap);
    contours = FindContours(canvas);
    if (contours.size() == count) return contours;
  }
}

// From `from` toward `to` by halving; `to` is left out, and every point but the first comes twice.
void AppendSegmentPoints(cv::Point from, cv::Point to, Contour& points) {
  if (std::abs(from.x - to.x) <= 1 && std::abs(from.y - to.y) <= 1) return points.push_back(from);
  const cv::Point middle((from.x + to.x) / 2, (from.y + to.y) / 2);
  AppendSegmentPoints(from, middle, points);
  points.push_back(middle);
  AppendSegmentPoints(middle, to, points);
}

Contour SegmentPoints(cv::Point from, cv::Point to) {
  Contour points;
  AppendSegmentPoints(from, to, points);
  return points;
}

struct Line {
  cv::Point from;
  cv::Point to;
};

// Tells whether a line across the image has reached the document.
struct DocumentTest {
  cv::Mat_<std::uint8_t> gray;
  int threshold;
  float brightFraction;

  bool Passes(const Line& line) const {
    const cv::Rect bounds({}, gray.size());
    int counted = 0;
    int bright = 0;
    for (const cv::Point point : SegmentPoints(line.from, line.to)) {
      if (!bounds.contains(point)) continue;
      ++counted;
      bright += gray(point) > threshold ? 1 : 0;
    }
    return counted > 0 && static_cast<float>(bright) / static_cast<float>(counted) >= brightFraction;
  }
};

// A dark document, such as a photograph, is judged by its own threshold and needs far fewer bright pixels.
DocumentTest TestFor(const cv::Mat& crop, const cv::Mat& gray) {
  constexpr int kDarkDocumentBelow = 84;
  constexpr float kDarkDocumentFraction = 0.005F;
  constexpr float kFraction = 0.05F;
  const int own = SelectHistogramThresholdMat(AsGray(crop));
  if (own < kDarkDocumentBelow) return {gray, own, kDarkDocumentFraction};
  return {gray, kBrightestLid, kFraction};
}

// Slides a line along two rails of points.
std::optional<Line> FirstLineOnDocument(const Contour& fromRail, const Contour& toRail, const DocumentTest& test) {
  for (std::size_t i = 0; i < std::min(fromRail.size(), toRail.size()); ++i) {
    const Line line{fromRail[i], toRail[i]};
    if (test.Passes(line)) return line;
  }
  return std::nullopt;
}

// Moves the edges 0-3 and 1-2 toward each other. The result goes round the other way, so that a second call moves the
// other two edges and restores the order.
Quad ScanOppositeEdges(const Quad& quad, const DocumentTest& test) {
  Contour fromRail = SegmentPoints(quad[0], quad[1]);
  Contour toRail = SegmentPoints(quad[3], quad[2]);
  const Line near = FirstLineOnDocument(fromRail, toRail, test).value_or(Line{quad[0], quad[3]});
  std::ranges::reverse(fromRail);
  std::ranges::reverse(toRail);
  const Line far = FirstLineOnDocument(fromRail, toRail, test).value_or(Line{quad[1], quad[2]});
  return {near.from, near.to, far.to, far.from};
}

}  // namespace

std::vector<Quad> QuadsFromMask(const cv::Mat& mask) {
  constexpr double kSmallestSideShare = 0.05;
  cv::Mat bordered = MakeBorder(mask, {kBorder, kBorder, kBorder, kBorder}, cv::BORDER_CONSTANT);
  std::vector<Contour> pieces = FindContours(bordered);
  std::erase_if(pieces, [&](const Contour& piece) { return IsRimLine(piece, bordered.size()); });

  const int areaFloor = TruncToInt(bordered.size().area() * kSmallestSideShare * kSmallestSideShare);
  std::vector<Quad> quads;
  for (const Contour& contour : JoinNeighbours(std::move(pieces), bordered)) {
    const cv::RotatedRect rect = MinAreaRect(contour);
    if (cv::Size2d(rect.size).area() < areaFloor) continue;
    quads.push_back(RoundToQuad(Shifted(Corners(rect), {-kBorder, -kBorder})));
  }
  return quads;
}

Quad RefineQuad(const Quad& quad, const cv::Mat& image, const cv::Mat& gray) {
  const DocumentTest test = TestFor(CropQuad(image, quad), gray);
  return ScanOppositeEdges(ScanOppositeEdges(quad, test), test);
}

}  // namespace kcv
