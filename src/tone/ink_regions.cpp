// The paper's level is estimated on a grid of 20 x 20 cells. A pixel may be ink when it is darker than that estimate or
// than its wider neighbourhood, or lies on a strong edge. Shadows are dark too, but have no sharp outline, so a
// connected region of such pixels counts as ink only when it has enough edge pixels. Edges near the border of the
// picture are those of the sheet itself, and do not count.
#include "tone/ink_regions.h"

#include <algorithm>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "core/numeric.h"
#include "core/opencv_conventions.h"
#include "ops/gradient.h"
#include "tone/channels.h"

namespace kcv {
namespace {

constexpr int kCoarseCells = 4;
constexpr int kFineCells = 20;

cv::Mat WorkingCopy(const cv::Mat& gray) {
  constexpr int kLargestShorterSide = 1500;
  if (std::min(gray.cols, gray.rows) <= kLargestShorterSide) return gray;
  const int height = gray.rows / 2;
  return Resize(gray, {gray.cols * height / gray.rows, height});
}

// Empty when the picture has fewer pixels along a side than the grid has cells.
cv::Mat Cell(const cv::Mat& gray, int cells, std::int64_t column, std::int64_t row) {
  const cv::Point corner(static_cast<int>(column * gray.cols / cells), static_cast<int>(row * gray.rows / cells));
  return gray(cv::Rect(corner, gray.size() / cells));
}

// Exact for a uniform cell, which cv::mean is not.
double MeanOf(const cv::Mat& cell) { return cell.empty() ? 0 : cv::sum(cell)[0] / cell.total(); }

// `surroundings` is the mean of the coarse cell in which this one lies.
double PaperLevel(const cv::Mat& cell, int surroundings) {
  constexpr double kDarkestPaper = 80;
  constexpr double kBusyDeviation = 30;
  constexpr double kSurelyPaper = 150;
  constexpr double kOwnShare = 0.9;
  constexpr double kSurroundingsShare = 0.8;

  const double mean = MeanOf(cell);
  if (mean < kDarkestPaper) return kDarkestPaper;
  const double variance = cv::norm(cell, cv::NORM_L2SQR) / cell.total() - mean * mean;
  const bool plain = variance < kBusyDeviation * kBusyDeviation || mean > kSurelyPaper;
  return plain && surroundings > mean ? kSurroundingsShare * surroundings : kOwnShare * mean;
}

cv::Mat EstimateBackground(const cv::Mat& gray) {
  cv::Mat_<int> coarse(kCoarseCells, kCoarseCells);
  for (int row = 0; row < kCoarseCells; ++row) {
    for (int column = 0; column < kCoarseCells; ++column) {
      coarse(row, column) = TruncToInt(MeanOf(Cell(gray, kCoarseCells, column, row)));
    }
  }
  constexpr int kFinePerCoarse = kFineCells / kCoarseCells;
  cv::Mat_<std::uint8_t> fine(kFineCells, kFineCells);
  for (int row = 0; row < kFineCells; ++row) {
    for (int column = 0; column < kFineCells; ++column) {
      const int surroundings = coarse(row / kFinePerCoarse, column / kFinePerCoarse);
      fine(row, column) = TruncToByte(PaperLevel(Cell(gray, kFineCells, column, row), surroundings));
    }
  }
  return Resize(fine, gray.size());
}

cv::Mat DarkPixels(const cv::Mat& gray, const cv::Mat& background) {
  constexpr double kDarkOverPaper = 0.95;
  const cv::Size neighbourhood(60, 60);
  cv::Mat once;
  cv::Mat limit;
  cv::blur(gray, once, neighbourhood);
  cv::blur(once, limit, neighbourhood);
  cv::max(limit, background, limit);
  ApplyLevelTable(limit, GainTable(kDarkOverPaper));
  cv::compare(gray, limit, limit, cv::CMP_LT);
  return limit;
}

cv::Mat StrongEdges(const cv::Mat& gray) {
  constexpr double kWeakestEdge = 50;
  constexpr double kEdgeOverMean = 1.5;
  cv::Mat edges = SobelMagnitude(gray);
  cv::threshold(edges, edges, std::max(kEdgeOverMean * cv::mean(edges)[0], kWeakestEdge), 255, cv::THRESH_BINARY);
  return edges;
}

void ClearBorderBand(cv::Mat& edges) {
  constexpr int kThinnestLine = 60;
  constexpr int kSideOverLine = 15;
  const int thickness = std::max(kThinnestLine, std::min(edges.rows, edges.cols) / kSideOverLine);
  cv::rectangle(edges, {0, 0}, {edges.cols - 2, edges.rows - 2}, 0, thickness);
}

struct Region {
  int pixels = 0;
  int edgePixels = 0;

  bool IsInk() const {
    constexpr int kFewestPixels = 10;
    constexpr int kMostPixelsPerEdge = 20;
    constexpr int kEnoughEdges = 50;
    const int furtherEdges = edgePixels - 1;  // The first only makes the region worth a look.
    return pixels >= kFewestPixels && (furtherEdges >= kEnoughEdges || pixels <= kMostPixelsPerEdge * furtherEdges);
  }
};

// Clears the connected regions of `candidates` that are not ink.
void KeepInk(cv::Mat& candidates, const cv::Mat& edges) {
  cv::Mat_<int> labels;
  std::vector<Region> regions(cv::connectedComponents(candidates, labels, 8, CV_32S));
  const auto forEachCandidate = [&](const auto& visit) {
    for (int y = 0; y < labels.rows; ++y) {
      const int* row = labels[y];
      for (int x = 0; x < labels.cols; ++x) {
        if (row[x] != 0) visit(regions[row[x]], cv::Point(x, y));
      }
    }
  };
  forEachCandidate([&](Region& region, cv::Point at) {
    ++region.pixels;
    if (edges.at<std::uint8_t>(at) != 0) ++region.edgePixels;
  });
  forEachCandidate([&](const Region& region, cv::Point at) {
    if (!region.IsInk()) candidates.at<std::uint8_t>(at) = 0;
  });
}

cv::Mat InkMask(const cv::Mat& gray, const cv::Mat& background) {
  cv::Mat edges = StrongEdges(gray);
  cv::Mat mask = DarkPixels(gray, background);
  mask |= edges;
  ClearBorderBand(edges);
  KeepInk(mask, edges);
  return mask;
}

}  // namespace

InkRegions FindInkRegions(const cv::Mat& gray) {
  const cv::Mat working = WorkingCopy(gray);
  const cv::Mat background = EstimateBackground(working);
  return {Resize(InkMask(working, background), gray.size()), Resize(background, gray.size())};
}

}  // namespace kcv
