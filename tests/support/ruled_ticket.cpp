/*
 * Draws a ticket whose title, text and table frame keep their places while a generator seeded by
 * the layout sets the rules.
 */
#include "support/ruled_ticket.h"

#include <opencv2/imgproc.hpp>

namespace kcv::test {

cv::Mat DrawRuledTicket(cv::Size size, int layout, const cv::Scalar& titleColour) {
  constexpr int kRules = 5;
  const cv::Rect2d table(0.06, 0.22, 0.86, 0.7);
  cv::Mat ticket(size, CV_8UC3, kPaper);
  const auto at = [&](cv::Point2d share) {
    return cv::Point(cv::Point2d(share.x * size.width, share.y * size.height));
  };
  const auto inTable = [&](double x, double y) { return at({table.x + x * table.width, table.y + y * table.height}); };
  const int thickness = size.width / 400;

  cv::rectangle(ticket, at(kRuledTitle.tl()), at(kRuledTitle.br()), titleColour, cv::FILLED);
  DrawText(ticket, {at({0.6, 0.08}), at({0.8, 0.13})}, size.height / 25);
  cv::rectangle(ticket, inTable(0, 0), inTable(1, 1), kInk, thickness);
  cv::RNG random(layout + 1);
  for (int rule = 0; rule < kRules; ++rule) {
    // Each rule stays within its own fifth of the table. The first lies between 0.04 and 0.18 and
    // the second starts at 0.24 or later, so neighbours never touch.
    const double x = (rule + random.uniform(0.2, 0.9)) / kRules;
    const double y = (rule + random.uniform(0.2, 0.9)) / kRules;
    // Rules hang from the top or start at the left, and cover at least 0.4 of the table.
    cv::line(ticket, inTable(x, 0), inTable(x, random.uniform(0.4, 1.0)), kInk, thickness);
    cv::line(ticket, inTable(0, y), inTable(random.uniform(0.4, 1.0), y), kInk, thickness);
  }
  return ticket;
}

}  // namespace kcv::test
