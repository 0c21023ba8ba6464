// The sheets that every detector and crop must cope with, and a check that a crop shows one upright.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "support/sheets.h"

namespace kcv::test {

inline const cv::Size kSceneSize(1100, 900);

struct SheetScene {
  Sheet sheet;
  cv::Mat photo;
};

// Portrait and landscape, upright and leaning both ways.
inline const std::vector<SheetScene>& TiltedSheets() {
  static const auto scenes = [] {
    std::vector<SheetScene> drawn;
    for (const cv::Size size : {cv::Size(420, 600), cv::Size(600, 420)}) {
      for (const double degrees : {0, 2, -3, 17, -25, 40, -40}) {
        const Sheet sheet{{530, 460}, size, degrees, {.lines = 14}};
        drawn.push_back({sheet, Noisy(DrawSheetsOnMat(kSceneSize, {sheet}), 2)});
      }
    }
    return drawn;
  }();
  return scenes;
}

inline std::ostream& operator<<(std::ostream& out, const Sheet& sheet) {
  return out << sheet.size << " at " << sheet.degrees << " degrees";
}

// The crop has about the sheet's size, and its words lie where the sheet's do.
inline testing::AssertionResult ShowsUpright(const cv::Mat& crop, const Sheet& sheet) {
  if (cv::norm(cv::Point(crop.size() - sheet.size)) > 12) return testing::AssertionFailure() << crop.size();
  const auto words = [&](const cv::Mat& page) {
    cv::Mat small;
    cv::resize(page, small, sheet.size / 12, 0, 0, cv::INTER_AREA);
    return small(cv::Rect(2, 2, small.cols - 4, small.rows - 4));
  };
  const cv::Mat printed = words(DrawTextPage(sheet.size, sheet.style));
  cv::Mat_<float> likeness;
  cv::matchTemplate(words(crop), printed, likeness, cv::TM_CCOEFF_NORMED);
  return testing::AssertionResult(likeness(0) > 0.85) << "likeness " << likeness(0);
}

}  // namespace kcv::test
