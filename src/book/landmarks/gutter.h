// Finding the gutter on the edges of a left page, which run on past it into the facing page.
#pragma once

#include <opencv2/core.hpp>

#include "book/edge_pair.h"

namespace kcv {

// Whether both edges dip between a crest of this page and a crest of the facing one. A flat sheet's do not.
bool DipsAtGutter(const EdgeCurves& edges, int imageWidth);

// The index at which each edge meets the gutter.
EdgePair<int> FindGutterCorners(const EdgeCurves& edges, cv::Size image);

}  // namespace kcv
