#include "recognition/otr/scoring.h"

#include <climits>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace kcv::test {
namespace {

TEST(TicketScore, RewardsPrintThatFillsItsArea) {
  const cv::Rect area(200, 100, 100, 60);
  const struct {
    const char* name;
    TemplateItem item;
    std::vector<cv::Rect> blobs;
    float score;
  } cases[] = {
      {"filled", {area, 1, 0.8F, 1, 0.8F}, {{200, 100, 40, 60}, {260, 100, 40, 60}}, 2},
      {"blank", {area, 1, 0.8F, 1, 0.8F}, {}, 1},
      {"too short", {area, 3, 0.8F, 1, 0.8F}, {{200, 100, 70, 60}}, 9 / 4.0F},
      {"out of place", {area, 1, 0.9F, 3, 0.8F}, {{215, 100, 100, 60}}, 5 / 4.0F},
      {"just within the slack", {area, 1, 0.8F, 1, 0.5F}, {{191, 91, 128, 88}}, 2},
      {"past the right slack", {area, 1, 0.8F, 1, 0.5F}, {{200, 100, 120, 60}}, 1},
      {"past the upper slack", {area, 1, 0.8F, 1, 0.5F}, {{200, 90, 100, 60}}, 1},
      {"two specks", {area, 1, 0.8F, 1, 0.8F}, {{200, 100, 20, 20}, {280, 140, 20, 20}}, 1},
      {"a narrow area is lenient", {{200, 100, 48, 60}, 1, 0.8F, 1, 0.8F}, {{220, 100, 24, 60}}, 2},
      {"rightly blank", {area, -1, 0.8F, 0, 0.8F}, {}, 2},
      {"nearly blank", {area, -1, 0.8F, 0, 0.8F}, {{200, 100, 10, 10}}, 1},
      {"wrongly filled", {area, -1, 0.8F, 0, 0.8F}, {area}, -3},
      {"without weights", {area, 0, 0, 0, 0}, {area}, 0},
      {"absurd", {{INT_MAX, INT_MIN, INT_MAX, 0}, INT_MIN, 0, 0, 0}, {area}, 2},
  };
  for (const auto& [name, item, blobs, score] : cases) EXPECT_EQ(ScoreTemplateItems({item}, blobs), score) << name;
}

TEST(TicketBackground, MustHoldExactlyOneBroadDarkBlock) {
  const cv::Rect region(100, 60, 300, 180);
  const struct {
    const char* name;
    std::vector<cv::Rect> bars;
    int thickness;
    cv::Rect background;
    bool variant;
  } cases[] = {
      {"one bar", {{100, 100, 300, 90}}, cv::FILLED, region, true},
      {"an upright bar", {{150, 60, 150, 180}}, cv::FILLED, region, true},
      {"cut to the ticket", {{0, 60, 400, 120}}, cv::FILLED, {-50, -50, INT_MAX, INT_MAX}, true},
      {"two bars", {{100, 70, 300, 60}, {100, 160, 300, 60}}, cv::FILLED, region, false},
      {"a short bar", {{100, 100, 250, 100}}, cv::FILLED, region, false},
      {"a thin bar", {{100, 100, 300, 40}}, cv::FILLED, region, false},
      {"a frame", {{106, 100, 288, 90}}, 8, region, false},
      {"no region", {{100, 100, 300, 90}}, cv::FILLED, {100, 60, 0, 180}, false},
      {"one column", {{100, 100, 300, 90}}, cv::FILLED, {399, 60, 50, 180}, false},
  };
  for (const auto& [name, bars, thickness, background, variant] : cases) {
    cv::Mat ticket(240, 400, CV_8UC3, cv::Scalar::all(235));
    for (const cv::Rect& bar : bars) cv::rectangle(ticket, bar, cv::Scalar::all(30), thickness);
    EXPECT_EQ(CheckSameTicketBackground(ticket, background), variant) << name;
  }
}

}  // namespace
}  // namespace kcv::test
