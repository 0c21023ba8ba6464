#include "support/answer_sheet.h"

#include <algorithm>
#include <array>

#include <opencv2/imgproc.hpp>

#include "support/barcode.h"
#include "support/page.h"

namespace kcv::test {
namespace {

const cv::Scalar kPencil(75, 72, 70);
const cv::Scalar kRedPen(50, 45, 225);
const cv::Scalar kBluePen(150, 70, 40);

const cv::Size kMarker(46, 35);
constexpr int kLeft = 192;  // Of the strips.
constexpr int kWidth = 2095;
constexpr int kSideMarkerGap = 36;
constexpr int kBottomRow = 3357;
constexpr std::array kRowLines{151, 573, 1073, 1373, 1493, 3260};

constexpr const char* kFieldsOfOneArea = R"(
    <Field Type="1" W="2095" H="500">
      <Grid x="150" y="150" w="766" h="203" type="0" nums="10" items="4"/>
      <Grid x="1450" y="110" w="366" h="259" type="1" nums="5" items="5"/>
    </Field>
    <Field Type="2" W="2095" H="300">
      <Box x="200" y="90" w="120" h="120"/>
      <Box x="680" y="90" w="120" h="120"/>
      <Box x="1160" y="90" w="120" h="120"/>
      <Box x="1640" y="90" w="120" h="120"/>
    </Field>
    <Field Type="3"/>
)";

cv::Point Centre(const cv::Rect& rect) { return (rect.tl() + rect.br()) / 2; }

void Print(cv::Mat& strip, const std::string& text, cv::Point centre, double scale, int thickness = 2) {
  const cv::Size size = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, 1, nullptr);
  cv::putText(strip, text, centre + cv::Point(-size.width / 2, size.height / 2), cv::FONT_HERSHEY_SIMPLEX, scale, kInk,
              thickness, cv::LINE_AA);
}

void DrawFrame(cv::Mat& page) {
  const auto drawMarker = [&](int x, int y) { page(cv::Rect({x, y}, kMarker)) = kInk; };
  cv::rectangle(page, cv::Rect(60, 60, page.cols - 120, page.rows - 120), kInk, 6);
  constexpr int kGaps = 12;
  for (int column = 0; column <= kGaps; ++column) {
    const int x = kLeft + column * (kWidth - kMarker.width) / kGaps;
    drawMarker(x, kRowLines.front() - kMarker.height);
    drawMarker(x, kBottomRow);
  }
  for (std::size_t row = 1; row < kRowLines.size(); ++row) {
    const int y = kRowLines[row] - (row + 1 == kRowLines.size() ? kMarker.height : 0);
    drawMarker(kLeft - kSideMarkerGap - kMarker.width, y);
    drawMarker(kLeft + kWidth + kSideMarkerGap, y);
    cv::line(page, {kLeft, kRowLines[row]}, {kLeft + kWidth, kRowLines[row]}, kInk, 3);
  }
}

// A label between brackets, which touch neither it nor each other.
void DrawBubble(cv::Mat& strip, const cv::Rect& bubble, char label, bool filled) {
  constexpr int kSerif = 7;
  cv::Mat cell = strip(bubble);
  cell = kInk;
  cell(cv::Rect(3, 3, cell.cols - 6, cell.rows - 6)) = kPaper;
  cell.colRange(kSerif, cell.cols - kSerif) = kPaper;
  Print(strip, {label}, Centre(bubble), bubble.width / 68.0);
  if (filled) cv::min(cell, kPencil, cell);
}

void DrawHeader(cv::Mat strip, const AnswerPage& page) {
  Print(strip, page.code.empty() ? "CONTINUED" : "ANSWER SHEET", {480, 230}, 3, 7);
  if (page.code.empty()) return;
  const auto drawCode = [&](BarcodeFormat format, const std::string& text, const cv::Rect& place) {
    DrawCode(format, text, place.size()).copyTo(strip(place));
  };
  drawCode(BarcodeFormat::QRCode, page.code, {1047, 150, 248, 248});
  Print(strip, "Candidate", {1770, 110}, 1.4, 3);
  if (!page.idBarcode.empty()) return drawCode(BarcodeFormat::Code128, page.idBarcode, {1440, 190, 600, 180});
  for (int row = 0; row < 4; ++row) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      const bool filled = row < std::ssize(page.idDigits) && page.idDigits[row] == digit;
      DrawBubble(strip, {1500 + (digit - '0') * 57, 219 + row * 38, 40, 26}, digit, filled);
    }
  }
}

void DrawQuestions(cv::Mat strip, const std::vector<std::string>& choices) {
  const auto drawQuestion = [&](int question, cv::Point first, cv::Point step, int options) {
    Print(strip, std::to_string(question + 1), Centre({first - step, kMarker}), 0.9);
    for (int option = 0; option < options; ++option) {
      const char letter = static_cast<char>('A' + option);
      const bool filled = question < std::ssize(choices) && choices[question].find(letter) != std::string::npos;
      DrawBubble(strip, {first + option * step, kMarker}, letter, filled);
    }
  };
  for (int column = 0; column < 10; ++column) drawQuestion(column, {150 + column * 80, 150}, {0, 56}, 4);
  for (int row = 0; row < 5; ++row) drawQuestion(10 + row, {1450, 110 + row * 56}, {80, 0}, 5);
}

void DrawCheckBoxes(cv::Mat strip, const std::string& ticks) {
  for (int index = 0; index < 4; ++index) {
    const cv::Rect box(200 + index * 480, 90, 120, 120);
    cv::rectangle(strip, box, kInk, 4);
    Print(strip, "Task " + std::to_string(index + 1), Centre(box) + cv::Point(160, 0), 1.3, 3);
    if (index >= std::ssize(ticks) || ticks[index] != '1') continue;
    const std::vector tick{box.tl() + cv::Point(20, 55), box.tl() + cv::Point(50, 95), box.tl() + cv::Point(110, 5)};
    cv::polylines(strip, tick, false, kRedPen, 8, cv::LINE_AA);
  }
}

void DrawCountBar(cv::Mat strip, const std::vector<int>& counts) {
  constexpr int kPitch = 74;
  constexpr int kDivider = 6;
  for (int count = 26, x = 45; count >= -1; --count, x += kPitch) {
    strip.colRange(x, x + kDivider) = kInk;
    if (count < 0) break;
    const cv::Point centre(x + (kPitch + kDivider) / 2, strip.rows / 2);
    Print(strip, std::to_string(count), centre, 0.9);
    if (std::ranges::count(counts, count) == 0) continue;
    cv::line(strip, centre + cv::Point(-18, 40), centre + cv::Point(18, -40), kRedPen, 8, cv::LINE_AA);
  }
}

}  // namespace

cv::Mat DrawAnswerPage(const AnswerPage& page) {
  cv::Mat paper(kA4At300Dpi, CV_8UC3, kPaper);
  const auto strip = [&](int row) {
    return paper(cv::Range(kRowLines[row], kRowLines[row + 1]), {kLeft, kLeft + kWidth});
  };
  DrawFrame(paper);
  DrawHeader(strip(0), page);
  DrawQuestions(strip(1), page.choices);
  DrawCheckBoxes(strip(2), page.ticks);
  DrawCountBar(strip(3), page.counts);
  DrawText(paper, {kLeft + 60, kRowLines[4] + 80, kWidth - 120, 1200}, 110, kBluePen, page.code.empty() ? 2 : 1);
  return paper;
}

std::string AnswerSheetTemplate(int areas) {
  std::string groups;
  for (int area = 0; area < areas; ++area) {
    groups += std::string("<Area>") + (area == 0 ? R"(<Field Type="0"/>)" : "") + kFieldsOfOneArea + "</Area>";
  }
  return "<Sheet>" + groups + "</Sheet>";
}

}  // namespace kcv::test
