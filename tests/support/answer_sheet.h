// The answer sheet that docs/answer-sheets.md shows. Front and back have the same fields below their headers: fifteen
// bubble questions, four check boxes, and a count bar above a written answer.
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kcv::test {

// What is printed and entered on one page.
struct AnswerPage {
  std::string code{};                  // Empty on a back.
  std::string idBarcode{};             // A label, stuck over the digit grid.
  std::string idDigits{};              // Up to four.
  std::vector<std::string> choices{};  // The letters filled in for each question: ten of A to D, five of A to E.
  std::string ticks{};                 // '1' for each box that is ticked.
  std::vector<int> counts{};           // The cells of the count bar that are struck.
};

// A filled-in sheet, and the result text for each of its pages.
inline const AnswerPage kFront{
    .code = "MATHS-7",
    .idDigits = "2709",
    .choices = {"A", "B", "C", "D", "", "AC", "D", "B", "ABCD", "C", "E", "A", "", "BD", "C"},
    .ticks = "1001",
    .counts = {17}};
inline const AnswerPage kBack{.choices = {"D", "D", "A", "B", "C", "", "A", "BC", "A", "D", "B", "E", "D", "A", ""},
                              .ticks = "0110",
                              .counts = {4}};
inline const std::string kFrontText = "ID:2709;Type1:A,B,C,D,,AC,D,B,ABCD,C,E,A,,BD,C;Type2:1,0,0,1;Type3:17;";
inline const std::string kBackText = "Type1:D,D,A,B,C,,A,BC,A,D,B,E,D,A,;Type2:0,1,1,0;Type3:4;";

// A4 at 300 dpi.
cv::Mat DrawAnswerPage(const AnswerPage& page);

// The template file of a sheet with this many pages or panels.
std::string AnswerSheetTemplate(int areas);

}  // namespace kcv::test
