// Clean, evenly lit pages: white paper, dark ink and a soft edge between them.
#pragma once

#include <opencv2/core.hpp>

namespace kcv {

enum class Lighting { kAsItIs, kFlattened };

// A new one-channel image. Flattening the lighting first copes with stronger shadows, and makes the ink darker.
cv::Mat NormalizeDocumentGray(const cv::Mat& image, Lighting lighting);

// Normalises a page in place, but for marks in the colour of `keptChannel`, which keep it. A gray page has none.
void NormalizeKeepingColour(cv::Mat& image, int keptChannel);

}  // namespace kcv
