/*
 * Times the recognition of one noisy ticket among 20 layouts; drawing and training belong to the
 * scene, which OnImage runs once and untimed.
 */
#include <filesystem>

#include <opencv2/imgcodecs.hpp>

#include <kcv/recognition.h>

#include "row.h"
#include "support/ruled_ticket.h"
#include "support/temp_folder.h"

namespace kcv::bench {
namespace {

using namespace test;

const cv::Size kTwoMegapixels(1732, 1155);

// Trains 20 layouts and has the library load them, which it does once.
cv::Mat TicketOfATrainedLayout() {
  const TempFolder folder;
  const std::string samples = folder / "line/trainData/";
  std::filesystem::create_directories(samples);
  for (int layout = 0; layout < 20; ++layout) {
    cv::imwrite(samples + std::to_string(layout) + ".png", DrawRuledTicket(kTwoMegapixels, layout));
  }
  // The images must be on disk before these two calls, and `folder` must outlive both.
  kcvClassifyTest(nullptr, folder.path().c_str(), 3);
  kcvClassifyTest(nullptr, folder.path().c_str(), 4);
  // Layout 13 was saved as 13.png, so the timed call has to answer "13".
  return Noisy(DrawRuledTicket(kTwoMegapixels, 13), 2);
}

const Rows kRows{{"kcvClassifyTest, 1732 x 1155, 20 templates", 8, OnImage(TicketOfATrainedLayout, [](KImage* ticket) {
                    return kcvClassifyTest(ticket, "", 4) == "13";
                  })}};

}  // namespace
}  // namespace kcv::bench
