// Recognition scales a photograph once and compares its lines with every template of its shape. So all templates of one
// shape must have one size: each sample is scaled to the area of the first of its shape that this process trained, or
// to the largest that a template may have when that one was larger.
#include "recognition/classify/training.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/image_file.h"
#include "core/opencv_conventions.h"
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

// A sample is scaled to the area of its shape. The first of a shape keeps its own size, unless that is more than a
// template may have: then the size within the limit becomes its shape's.
LayoutTemplate LearnLayout(const cv::Mat& sample, const std::string& name) {
  const float ratio = static_cast<float>(sample.size().aspectRatio());
  const auto known = std::ranges::find_if(trainedShapes, [&](Shape shape) { return IsSameShape(shape.ratio, ratio); });
  const bool isNew = known == trainedShapes.end();
  const cv::Size size = FitTemplateArea(isNew ? sample.size() : SizeOfArea(sample.size(), known->area)).size;
  const Shape shape = isNew ? trainedShapes.emplace_back(Shape{ratio, size.area()}) : *known;
  const cv::Mat picture = size == sample.size() ? sample : Resize(sample, size);
  return LayoutTemplate{name, size, shape.ratio, FindRuling(picture), {}, {}};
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

// A ticket and the samples of its title. Each picture is measured as it comes, so that none need be kept.
class SampleGroup {
 public:
  // The first title sample is named after the ticket and the title's place on it: "ticket0.12,0.05,0.40,0.10".
  void Add(const cv::Mat& picture, std::string_view stem) {
    if (!layout_) {
      layout_ = LearnLayout(picture, std::string(stem));
    } else if (colours_.size() == 1) {
      layout_->titleRect = ParseTitleRect(stem.substr(std::min(layout_->name.size(), stem.size())));
    }
    colours_.push_back(MeasureColourSample(picture));
  }

  // Nothing without pictures.
  std::optional<LayoutTemplate> Learned() {
    if (layout_) layout_->titleColours = ComputeTitleColorCounts(colours_);
    return std::move(layout_);
  }

 private:
  std::optional<LayoutTemplate> layout_;
  std::vector<ColourSample> colours_;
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
    } else {
      templates.push_back(LearnLayout(picture, file.stem()));
    }
  }
  const FileMode mode = templates.empty() ? FileMode::kAppend : FileMode::kReplace;
  if (std::optional<LayoutTemplate> layout = group.Learned()) templates.push_back(std::move(*layout));
  if (!templates.empty()) WriteLayoutTemplates(templateFile, templates, mode);
}

}  // namespace kcv
