// Recognition scales a photograph once and compares its lines with every template of its shape. So all templates of one
// shape must have one size: each sample is scaled to the area of the first of its shape that this process trained.
#include "recognition/classify/training.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/image_file.h"
#include "platform/directory.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "recognition/classify/layout_template.h"
#include "recognition/classify/title_colour.h"

namespace kcv {
namespace {

struct Shape {
  float ratio;
  int area;
};

std::vector<Shape> trainedShapes;

// Nothing for a sample of a new shape that is larger than a template may be.
std::optional<LayoutTemplate> LearnLayout(const cv::Mat& sample, const std::string& name) {
  const Shape own{static_cast<float>(sample.size().aspectRatio()), sample.size().area()};
  const auto known =
      std::ranges::find_if(trainedShapes, [&](Shape shape) { return IsSameShape(shape.ratio, own.ratio); });
  if (known == trainedShapes.end() && std::int64_t{own.area} > kLargestTemplateArea) return std::nullopt;
  const Shape shape = known == trainedShapes.end() ? trainedShapes.emplace_back(own) : *known;
  const cv::Mat picture = ResizeToArea(sample, shape.area);
  return LayoutTemplate{name, picture.size(), shape.ratio, FindRuling(picture), {}, {}};
}

// "x,y,width,height"; all zero unless there are four numbers.
TitleRect ParseTitleRect(std::string_view text) {
  TitleRect rect;
  for (float* field : {&rect.x, &rect.y, &rect.width, &rect.height}) {
    const std::optional<double> number = ParseDouble(text);
    if (!number) return {};
    *field = static_cast<float>(*number);
    const std::size_t comma = text.find(',');
    text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  }
  return rect;
}

// A ticket and the samples of its title.
struct SampleGroup {
  std::vector<cv::Mat> pictures;
  std::string name;
  TitleRect titleRect;

  // The first title sample is named after the ticket and the title's place on it: "ticket0.12,0.05,0.40,0.10".
  void Add(const cv::Mat& picture, std::string_view stem) {
    if (pictures.empty()) name = stem;
    if (pictures.size() == 1) titleRect = ParseTitleRect(stem.substr(std::min(name.size(), stem.size())));
    pictures.push_back(picture);
  }

  // Nothing without pictures, or when the ticket's picture may not be a template.
  std::optional<LayoutTemplate> Learn() const {
    if (pictures.empty()) return std::nullopt;
    std::optional<LayoutTemplate> layout = LearnLayout(pictures.front(), name);
    if (!layout) return std::nullopt;
    layout->titleColours = ComputeTitleColorCounts(pictures);
    layout->titleRect = titleRect;
    return layout;
  }
};

}  // namespace

void TrainTicketClassifier(const std::filesystem::path& folder, const std::filesystem::path& templateFile) {
  const auto files = ListFiles(folder);
  if (!files) return ShowMessageBox("No File!");

  std::vector<LayoutTemplate> templates;
  SampleGroup group;
  for (const std::filesystem::path& file : *files) {
    const cv::Mat picture = ReadImageFile(file);
    if (picture.empty()) continue;
    if (file.parent_path() != folder) {
      group.Add(picture, file.stem().native());
    } else if (std::optional<LayoutTemplate> layout = LearnLayout(picture, file.stem())) {
      templates.push_back(std::move(*layout));
    }
  }
  const FileMode mode = templates.empty() ? FileMode::kAppend : FileMode::kReplace;
  if (std::optional<LayoutTemplate> layout = group.Learn()) templates.push_back(std::move(*layout));
  if (!templates.empty()) WriteLayoutTemplates(templateFile, templates, mode);
}

}  // namespace kcv
