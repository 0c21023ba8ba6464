// Between the host's LandmarkRecord and plain point lists. A record is the host's memory, so nothing in it is trusted.
#pragma once

#include <opencv2/core.hpp>

#include <kcv/book.h>

#include "book/edge_pair.h"

namespace kcv {

// Coordinates are read as at most this far from 0, which keeps their sums within an int and exact as floats.
inline constexpr int kFarthestCoordinate = 1 << 22;

// The valid points of both lists; two empty lists for a null record.
EdgeCurves ReadCurves(const LandmarkRecord* record);
EdgeCurves ReadKeyPoints(const LandmarkRecord* record);

// Stores as many points as fit, and their counts. Nothing else in the record changes.
void WriteCurves(LandmarkRecord& record, const EdgeCurves& curves);
void WriteKeyPoints(LandmarkRecord& record, const EdgeCurves& keyPoints);

// Whether no point lies further outside a picture of this size than half its width or height. Ask before time or
// memory is spent in proportion to the curves' extent.
bool LiesNearPicture(const EdgeCurves& curves, cv::Size picture);

}  // namespace kcv
